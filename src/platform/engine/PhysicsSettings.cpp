/*
 * Reads the layer settings and clears the bits of the world's layer matrix for pairs that must not
 * meet. `Load` resets the matrix, parses the file and hands the value to `Apply`, which reads the
 * layer names first because the pairs may use them. Problems collect along the way instead of
 * stopping at the first, and `Load` throws at the end.
 */
#include "platform/engine/PhysicsSettings.h"

#include <map>
#include <optional>
#include <string>

#include "platform/engine/AssetFiles.h"
#include "platform/engine/Json.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Resources.h"

namespace engine {

namespace {

using LayerNames = std::map<std::string, int, std::less<>>;

// The world keeps one 32-bit mask per layer, so valid numbers are 0 to 31.
constexpr int kLastLayer = 31;

LayerNames ReadNames(const JsonValue* layers, AssetProblems& problems) {
  LayerNames names;
  // Names are optional: without them, pairs can still be given as numbers.
  if (!layers) return names;
  if (!layers->IsObject()) {
    problems.Error("layers", "expected an object of layer names and numbers");
    return names;
  }
  for (const auto& [name, value] : layers->AsObject()) {
    // The range is checked before the cast, so narrowing to int cannot change the number.
    if (!value.IsInt() || value.AsInt() < 0 || value.AsInt() > kLastLayer) {
      problems.Error(AssetProblems::Join("layers", name), "expected a layer number 0-31");
      continue;
    }
    names[name] = static_cast<int>(value.AsInt());
  }
  return names;
}

// Gives the number behind a layer value, or nothing after recording why not. With "MoneyPile"
// named as 8, both "MoneyPile" and 8 give 8, while 32 is an error.
std::optional<int> LayerOf(const JsonValue& v, const LayerNames& names, const std::string& where,
                           AssetProblems& problems) {
  if (v.IsInt() && v.AsInt() >= 0 && v.AsInt() <= kLastLayer) return static_cast<int>(v.AsInt());
  if (v.IsString()) {
    if (auto it = names.find(v.AsString()); it != names.end()) return it->second;
    problems.Error(where, "\"" + v.AsString() + "\" is not a layer named in \"layers\"");
    return std::nullopt;
  }
  problems.Error(where, "expected a layer name or a number 0-31");
  return std::nullopt;
}

}  // namespace

void PhysicsSettings::Load(Resources& resources, PhysicsWorld& world) {
  // Reset before the file check, so pairs set for an earlier scene do not linger when the file is
  // missing.
  world.ResetLayerMatrix();
  if (!resources.Exists(kResourcePath)) return;
  const std::string file = AssetFiles::FileName(kResourcePath);
  const JsonValue settings = AssetFiles::ReadJson(resources.AssetDirectory(), file);
  AssetProblems problems(file);
  Apply(settings, world, problems);
  // Warnings are logged before the throw, or a broken file would hide them.
  LogAssetWarnings(problems.Warnings());
  problems.ThrowIfErrors();
}

void PhysicsSettings::Apply(const JsonValue& settings, PhysicsWorld& world,
                            AssetProblems& problems) {
  if (!settings.IsObject()) {
    problems.Error("", "expected an object with \"layers\" and \"layersThatNeverMeet\"");
    return;
  }
  for (const auto& [key, _] : settings.AsObject())
    if (key != "layers" && key != "layersThatNeverMeet")
      problems.Warn("", key + ": unknown field, ignored");
  const LayerNames names = ReadNames(settings.Find("layers"), problems);
  const JsonValue* apart = settings.Find("layersThatNeverMeet");
  if (!apart) return;
  if (!apart->IsArray()) {
    problems.Error("layersThatNeverMeet", "expected a list of [layer, layer] pairs");
    return;
  }
  const auto& pairs = apart->AsArray();
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const std::string where = "layersThatNeverMeet[" + std::to_string(i) + "]";
    if (!pairs[i].IsArray() || pairs[i].AsArray().size() != 2) {
      problems.Error(where, "expected a pair [layer, layer]");
      continue;
    }
    const auto& pair = pairs[i].AsArray();
    // Both sides are resolved before either is tested, so a pair with two bad layers reports both.
    std::optional<int> a = LayerOf(pair[0], names, where + "[0]", problems);
    std::optional<int> b = LayerOf(pair[1], names, where + "[1]", problems);
    // `SetLayersMeet` clears both directions, so [6, 8] need not be repeated as [8, 6]. Good pairs
    // take effect even when another is wrong.
    if (a && b) world.SetLayersMeet(*a, *b, false);
  }
}

}  // namespace engine
