/*
 * Keeps settings in one map from key to a string or a float, where setting a key again replaces
 * the old value together with its type.
 */
#include "app/ScratchSettingsStore.h"

namespace app {

bool ScratchSettingsStore::HasKey(std::string_view key) const { return values_.contains(key); }

std::string ScratchSettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  // A key that holds a float passes HasKey but still yields the fallback here, since neither
  // getter converts.
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

float ScratchSettingsStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

void ScratchSettingsStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void ScratchSettingsStore::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value(value));
}

std::vector<std::pair<std::string, engine::SettingsStore::Value>> ScratchSettingsStore::All()
    const {
  // The map is ordered, so the list comes out sorted by key, whatever order the keys were set in.
  return {values_.begin(), values_.end()};
}

}  // namespace app
