#pragma once
// Templates and scenes as JSON files under the asset directory, found by resource path
// ("Prefabs/Props/ConveyorBelt" -> <asset dir>/Prefabs/Props/ConveyorBelt.json), and the
// component types they may name. The file format is described in docs/assets.md.
//
// Templates are read once and cached; Reload reads the file again and replaces the cached
// copy (holders of the old one keep a valid copy). Loading a template checks it fully: its
// structure, its component types, and every component's fields in a trial build that is
// taken back at once, so a broken template fails at start-up rather than at its first use.
// Members that no field asked for are written to the debug log as warnings, once per load.
//
// Every failure throws AssetError naming the file and field, and leaves nothing of the
// failed instantiation or scene in the world.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Json.h"
#include "platform/engine/Template.h"

namespace engine {

class GameObject;
class Transform;

class Resources {
 public:
  // Registers the engine's own components (RegisterEngineComponents).
  Resources();

  // Where resource paths start; the app sets it (default "assets", relative to the working
  // directory).
  void SetAssetDirectory(std::string dir) { assetDir_ = std::move(dir); }
  const std::string& AssetDirectory() const { return assetDir_; }

  // The component types templates and scenes may name; the game adds its behaviours here.
  ComponentRegistry& Components() { return registry_; }
  const ComponentRegistry& Components() const { return registry_; }

  // Templates.
  TemplateRef Load(std::string_view resourcePath);
  TemplateRef Reload(std::string_view resourcePath);
  bool IsLoaded(std::string_view resourcePath) const;
  void ForgetTemplates() { templates_.clear(); }

  // A fresh copy of the template's tree in the current world, awake. With a parent,
  // worldPositionStays keeps the template's root values as world values; by default they
  // are local to the parent.
  GameObject& Instantiate(const Template& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  GameObject& Instantiate(std::string_view resourcePath, Transform* parent = nullptr,
                          bool worldPositionStays = false);

  // Instantiates every object of Scenes/<sceneName>.json into the current world (the
  // caller has cleared the old scene); returns the new root objects in file order.
  std::vector<GameObject*> LoadScene(std::string_view sceneName);

  // A data file (sprite atlas, clip recipes) as JSON, read once and cached.
  std::shared_ptr<const JsonValue> LoadJson(std::string_view resourcePath);
  // Whether the path is a resource path with a file behind it (optional assets such as
  // sound clips are looked up this way instead of by catching errors).
  bool Exists(std::string_view resourcePath) const;

 private:
  TemplateRef ReadTemplate(const std::string& resourcePath);
  void TrialBuild(const Template& t);

  std::string assetDir_ = "assets";
  ComponentRegistry registry_;
  std::map<std::string, TemplateRef, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const JsonValue>, std::less<>> data_;
};

// Writes asset warnings to the current engine's debug log.
void LogAssetWarnings(const std::vector<std::string>& warnings);

}  // namespace engine
