/*
 * Keeps a material's named floats and texture offsets in flat lists that are searched from the
 * front by exact name. Setters overwrite a match or append, so a name occurs once per list, and
 * getters fall back to zero. Only the colour and the floats go through the field visitor.
 */
#include "platform/engine/Material.h"

#include <map>

namespace engine {

namespace {
template <class T>
T* Lookup(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (auto& [key, value] : list)
    if (key == name) return &value;
  return nullptr;
}
template <class T>
const T* Lookup(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (const auto& [key, value] : list)
    if (key == name) return &value;
  return nullptr;
}
}  // namespace

void Material::SetFloat(std::string_view name, float value) {
  if (float* f = Lookup(floats_, name)) {
    *f = value;
    return;
  }
  floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
  const float* f = Lookup(floats_, name);
  return f ? *f : 0.0f;
}

bool Material::HasFloat(std::string_view name) const { return Lookup(floats_, name) != nullptr; }

void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
  if (Vector2* o = Lookup(offsets_, texture)) {
    *o = offset;
    return;
  }
  offsets_.emplace_back(std::string(texture), offset);
}

Vector2 Material::GetTextureOffset(std::string_view texture) const {
  const Vector2* o = Lookup(offsets_, texture);
  return o ? *o : Vector2::Zero();
}

void Material::Reflect(FieldVisitor& v) {
  v("color", color);
  // The visitor works on a map copy, seeded with the current floats.
  std::map<std::string, float> floats(floats_.begin(), floats_.end());
  v("floats", floats);
  // When not reading, the list stays untouched; after reading it is rebuilt in the map's name
  // order.
  if (!v.Reading()) return;
  floats_.assign(floats.begin(), floats.end());
}

}  // namespace engine
