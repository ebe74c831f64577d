/*
 * Turns JSON asset files into cached templates and data, and templates into live objects in the
 * current engine's world. A template is parsed, checked and built once on trial before it enters
 * the cache. Instantiating one builds the tree, then reads its fields, then wakes it. Template
 * loading and instantiation therefore need a current engine.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/AssetFiles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTreeBuilder.h"
#include "platform/engine/PhysicsSettings.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

void LogAssetWarnings(const std::vector<std::string>& warnings) {
  // Without a current engine there is no log to write to, so the warnings are dropped.
  if (warnings.empty() || !Engine::HasCurrent()) return;
  DebugLog& log = Engine::Current().Log();
  for (const std::string& w : warnings) log.Write("warning: " + w);
}

Resources::Resources() { RegisterEngineComponents(registry_); }

TemplateRef Resources::Load(std::string_view resourcePath) {
  auto it = templates_.find(resourcePath);
  if (it != templates_.end()) return it->second;
  return Reload(resourcePath);
}

TemplateRef Resources::Reload(std::string_view resourcePath) {
  std::string path(resourcePath);
  TemplateRef t = ReadTemplate(path);
  // The cache changes only after ReadTemplate has returned, so a reload that throws leaves the
  // previous template in place.
  templates_[path] = t;
  return t;
}

bool Resources::IsLoaded(std::string_view resourcePath) const {
  return templates_.find(resourcePath) != templates_.end();
}

TemplateRef Resources::ReadTemplate(const std::string& resourcePath) {
  std::string file = AssetFiles::FileName(resourcePath);
  JsonValue json = AssetFiles::ReadJson(assetDir_, file);
  AssetProblems problems(file);
  ObjectSpec root = ObjectSpecParser(registry_, problems)
                        .Parse(json, "", std::string(AssetFiles::LastName(resourcePath)));
  // Warnings go out before the throw, or a file with errors would lose them.
  LogAssetWarnings(problems.Warnings());
  problems.ThrowIfErrors();
  auto t = std::make_shared<const Template>(resourcePath, file, std::move(root));
  // This runs before the template is returned, so one that fails here is never cached.
  TrialBuild(*t);
  return t;
}

// Reads every field once, reporting unknown members, and takes the objects back.
void Resources::TrialBuild(const Template& t) {
  ObjectTreeBuilder builder(Engine::Current().GetWorld(), registry_);
  builder.Build({t.Root(), t.FileName(), ObjectTreeBuilder::References::InTemplate, true});
  // Unlike Instantiate, this stops after reading the fields and does not call Wake.
  builder.ReadFields();
  LogAssetWarnings(builder.Warnings());
}

GameObject& Resources::Instantiate(const Template& original, Transform* parent,
                                   bool worldPositionStays) {
  ObjectTreeBuilder builder(Engine::Current().GetWorld(), registry_);
  GameObject& root = builder.Build(
      {original.Root(), original.FileName(), ObjectTreeBuilder::References::InTemplate, false},
      parent, worldPositionStays);
  // Fields are read once the whole tree exists, so references can reach any object in it, and Wake
  // comes last so that components wake with their fields filled in.
  builder.ReadFields();
  builder.Wake();
  return root;
}

GameObject& Resources::Instantiate(std::string_view resourcePath, Transform* parent,
                                   bool worldPositionStays) {
  // Holding this reference keeps the template alive through the build, even if the cache entry is
  // replaced or cleared meanwhile.
  TemplateRef t = Load(resourcePath);
  return Instantiate(*t, parent, worldPositionStays);
}

std::vector<GameObject*> Resources::LoadScene(std::string_view sceneName) {
  // Physics settings are loaded before any object of the scene is built.
  PhysicsSettings::Load(*this, Engine::Current().Physics());
  return SceneLoader(*this).Load(sceneName);
}

std::shared_ptr<const JsonValue> Resources::LoadJson(std::string_view resourcePath) {
  auto it = data_.find(resourcePath);
  if (it != data_.end()) return it->second;
  std::string file = AssetFiles::FileName(resourcePath);
  auto json = std::make_shared<const JsonValue>(AssetFiles::ReadJson(assetDir_, file));
  // A failed read throws before this line and is not cached. ForgetTemplates leaves this cache
  // alone.
  data_[std::string(resourcePath)] = json;
  return json;
}

bool Resources::Exists(std::string_view resourcePath) const {
  // A malformed path counts as absent here, and the error_code overload below makes file system
  // errors return false instead of throwing.
  if (!AssetFiles::IsResourcePath(resourcePath)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(
      std::filesystem::path(assetDir_) / (std::string(resourcePath) + ".json"), ec);
}

}  // namespace engine
