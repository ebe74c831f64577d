#pragma once
// Builds a scene from Scenes/<name>.json:
//   {"objects": [<object> | {"prefab": "Prefabs/...", <overrides>}, ...]}
// An object entry has the template object form (Template.h); its references are scene paths,
// root name first ("GameManager/HearseManager"). A prefab entry instantiates that template
// (references inside it stay child paths of the instance) and may override the root's
// "name", "active", "layer", "position", "rotation" and "scale".
//
// Every entry is created first, then every field is read (so any entry may name any other),
// then the roots wake in file order. Any error throws AssetError and takes the whole scene
// back out of the world.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetProblems.h"
#include "platform/engine/Template.h"

namespace engine {

class GameObject;
class Resources;

class SceneLoader {
 public:
  explicit SceneLoader(Resources& resources) : resources_(resources) {}

  // The scene's root objects in file order.
  std::vector<GameObject*> Load(std::string_view sceneName);

 private:
  struct Entry {
    ObjectSpec desc;     // an object entry; for a prefab entry, the root's header after overrides
    TemplateRef prefab;  // set for prefab entries
  };

  std::vector<Entry> ParseEntries(const JsonValue& scene, AssetProblems& problems);
  Entry ParsePrefabEntry(const JsonValue& json, const std::string& where, AssetProblems& problems);
  static void ApplyOverrides(GameObject& root, const ObjectSpec& header);

  Resources& resources_;
};

}  // namespace engine
