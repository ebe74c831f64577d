/*
 * Loads a scene in two stages. The file is first parsed into entries while problems are collected,
 * and any error throws before the scene's own objects are built. One builder then creates all the
 * roots, reads their fields and wakes them, in that order. Prefab entries take their tree from a
 * cached template and their root's header from the template's values plus the entry's overrides.
 */
#include "platform/engine/SceneLoader.h"

#include "platform/engine/AssetError.h"
#include "platform/engine/AssetFields.h"
#include "platform/engine/AssetFiles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTreeBuilder.h"
#include "platform/engine/Resources.h"

namespace engine {

namespace {

const char kScenesFolder[] = "Scenes/";

// Picks a readable label for problem messages: the entry's own name, else the last part of its
// prefab path, else nothing. It runs before validation, so it checks each type itself.
std::string EntryLabel(const JsonValue& entry) {
  if (!entry.IsObject()) return {};
  if (const JsonValue* name = entry.Find("name"); name && name->IsString()) return name->AsString();
  if (const JsonValue* prefab = entry.Find("prefab"); prefab && prefab->IsString())
    return std::string(AssetFiles::LastName(prefab->AsString()));
  return {};
}

// Index 2 with label "Door" gives "objects[2] (Door)"; without a label it is just "objects[2]".
std::string EntryPlace(std::size_t index, const std::string& label) {
  std::string where = "objects[" + std::to_string(index) + "]";
  if (!label.empty()) where += " (" + label + ")";
  return where;
}

// The header of a template's root: the values a prefab entry starts from.
ObjectSpec HeaderOf(const ObjectSpec& root) {
  // Only these header values are copied; the rest of the spec keeps its defaults, and the caller
  // sets where.
  ObjectSpec header;
  header.name = root.name;
  header.active = root.active;
  header.layer = root.layer;
  header.position = root.position;
  header.rotation = root.rotation;
  header.scale = root.scale;
  return header;
}

}  // namespace

std::vector<GameObject*> SceneLoader::Load(std::string_view sceneName) {
  std::string file = AssetFiles::FileName(std::string(kScenesFolder) + std::string(sceneName));
  JsonValue scene = AssetFiles::ReadJson(resources_.AssetDirectory(), file);
  AssetProblems problems(file);
  std::vector<Entry> entries = ParseEntries(scene, problems);
  LogAssetWarnings(problems.Warnings());
  problems.ThrowIfErrors();

  // One builder serves all entries, so fields are read only when every root exists. The entries
  // are declared earlier and so outlive it, keeping their specs and templates alive throughout.
  ObjectTreeBuilder builder(Engine::Current().GetWorld(), resources_.Components());
  std::vector<GameObject*> roots;
  roots.reserve(entries.size());
  for (const Entry& e : entries) {
    if (!e.prefab) {
      roots.push_back(&builder.Build({e.desc, file, ObjectTreeBuilder::References::InScene, true}));
      continue;
    }
    const Template& t = *e.prefab;
    GameObject& root =
        builder.Build({t.Root(), t.FileName(), ObjectTreeBuilder::References::InTemplate, false});
    // Overrides must be in place before ReadFields, because scene references start with a root's
    // name, and before Wake, so that components wake with the final transform and active state.
    ApplyOverrides(root, e.desc);
    roots.push_back(&root);
  }
  builder.ReadFields();
  LogAssetWarnings(builder.Warnings());
  builder.Wake();
  return roots;
}

std::vector<SceneLoader::Entry> SceneLoader::ParseEntries(const JsonValue& scene,
                                                          AssetProblems& problems) {
  std::vector<Entry> entries;
  if (!scene.IsObject()) {
    // The empty list returned after this error is never built, since Load throws on recorded
    // errors first.
    problems.Error("", "expected an object with \"objects\"");
    return entries;
  }
  for (const auto& [key, _] : scene.AsObject())
    if (key != "objects") problems.Warn("", key + ": unknown field, ignored");
  const JsonValue* objects = scene.Find("objects");
  if (!objects || !objects->IsArray()) {
    problems.Error("", "objects: expected a list of objects");
    return entries;
  }
  ObjectSpecParser parser(resources_.Components(), problems);
  const auto& list = objects->AsArray();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonValue& json = list[i];
    std::string where = EntryPlace(i, EntryLabel(json));
    if (json.IsObject() && json.Find("prefab")) {
      entries.push_back(ParsePrefabEntry(json, where, problems));
    } else {
      // Values that are not objects also take this branch and are handed to the parser.
      entries.push_back({parser.Parse(json, where, "GameObject"), nullptr});
    }
  }
  return entries;
}

SceneLoader::Entry SceneLoader::ParsePrefabEntry(const JsonValue& json, const std::string& where,
                                                 AssetProblems& problems) {
  const JsonValue& prefab = *json.Find("prefab");
  if (!prefab.IsString()) {
    problems.FieldError(where, std::string("prefab: expected a resource path, found ") +
                                   JsonValue::TypeName(prefab.GetType()));
    // An entry with no prefab would look like an object entry to Load, but the error just recorded
    // makes Load throw before using it.
    return {};
  }
  Entry entry;
  // Catching the error here lets the remaining entries be checked too, so one throw reports the
  // problems of the whole scene. Other exception types pass through.
  try {
    entry.prefab = resources_.Load(prefab.AsString());
  } catch (const AssetError& e) {
    problems.Error(where, "prefab \"" + prefab.AsString() + "\" cannot be loaded:");
    problems.AddErrors(e.Problems());
    return {};
  }
  // Starting from the template's header lets an entry give only what differs: if the template has
  // layer 3 and the entry sets just a position, the layer stays 3.
  entry.desc = HeaderOf(entry.prefab->Root());
  entry.desc.where = where;
  std::string path = prefab.AsString();
  ReadAssetFields({json,
                   [&entry, &path](FieldVisitor& v) {
                     // The path was already used above; visiting it here makes "prefab" a known
                     // field of the entry.
                     v("prefab", path);
                     entry.desc.Reflect(v);
                   },
                   {},
                   true,
                   {}},
                  problems, where);
  // The check runs after the overrides are read, so it sees the combined values.
  ObjectSpecParser::CheckHeader(entry.desc, problems);
  return entry;
}

void SceneLoader::ApplyOverrides(GameObject& root, const ObjectSpec& header) {
  // All six values are set even when the entry overrides none, because the header already holds
  // the template's own. The active state goes last, once name, layer and transform are final.
  root.SetName(header.name);
  root.SetLayer(header.layer);
  root.transform().SetLocalPosition(header.position);
  root.transform().SetLocalRotation(header.rotation);
  root.transform().SetLocalScale(header.scale);
  root.SetActive(header.active);
}

}  // namespace engine
