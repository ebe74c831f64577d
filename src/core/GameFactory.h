#pragma once
// Makes every scene object the game creates at run time from a named template, through the
// object pool. Process-wide; the templates are (re)loaded at each scene start by InitAssets.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/AssetsPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/Template.h"

class PanelBase;
namespace engine {
class Transform;
}

class GameFactory {
 public:
  static GameFactory& Instance();

  // Template key -> template, filled by InitAssets.
  std::map<std::string, engine::TemplateRef, std::less<>> AssetsDictionary;
  // The icon atlas ("Default", "Selected", "MainDefault", "MainSelected" and the task icons).
  engine::SpriteAtlas Icon_Atlas;
  static constexpr const char* kIconAtlasPath = "Atlas/IconSpriteAtlas";

  // Loads every template of the game in its fixed order (a later key replaces an earlier one),
  // then the icon atlas (handed to the interface), then calls callback. A missing or broken
  // template throws engine::AssetError naming the file and field: the start stops there.
  void InitAssets(const std::function<void()>& callback);

  // A pooled object made from the named template.
  engine::GameObject& CreateCharacter(std::string_view name);
  // The same object's behaviour of type T (nullptr when the template lacks it).
  template <class T>
  T* CreateProps(std::string_view name) {
    return CreateCharacter(name).GetComponent<T>();
  }
  template <class T>
  T* CreateUI(std::string_view name) {
    return CreateProps<T>(name);
  }

  // A pooled interface panel, moved under parent without keeping its world position (it takes
  // the parent's layout); never nullptr: a template without a panel behaviour throws
  // engine::AssetError.
  PanelBase* CreateUIPanel(std::string_view name, engine::Transform* parent);

  // The template key of a character index: 0 the player, 1 the porter, 2-7 the mourners and
  // families, 8 the staff; "" for any other id.
  static std::string GetCharacterName(int id);

  // The template table, in load order: {key, resource path}.
  struct TemplateEntry {
    const char* key;
    const char* path;
  };
  static const std::vector<TemplateEntry>& Templates();

 private:
  GameFactory() = default;
  void LoadIconAtlas();
};
