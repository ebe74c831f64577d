#pragma once
// A settings store that lives in memory and is never written anywhere: the level tools load
// the game scenes through it, so inspecting the level never opens or changes a saved game.
#include <map>
#include <string>

#include "platform/engine/SettingsStore.h"

namespace app {

class ScratchSettingsStore final : public engine::SettingsStore {
 public:
  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetFloat(std::string_view key, float value) override;
  bool Flush() override { return true; }
  std::vector<std::pair<std::string, Value>> All() const override;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace app
