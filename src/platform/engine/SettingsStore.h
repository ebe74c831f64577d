#pragma once
// The persistent key-value settings store the game saves into: string and float values under
// the game's own keys, written durably by Flush. The SQLite implementation lives in
// platform/backend; game code only sees this interface (through Engine::Settings()).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  using Value = std::variant<std::string, float>;

  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // The stored value, or the fallback when the key is absent or holds the other type.
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  // GetString into out, whose room is reused (a save reads its own side keys every time).
  virtual void CopyString(std::string_view key, std::string& out,
                          std::string_view fallback = "") const {
    out = GetString(key, fallback);
  }
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  // Makes every change so far durable: on return, a crash keeps them (one transaction). False
  // when the store could not write them (a full disk, a read-only file): they stay pending
  // and the next flush tries again.
  virtual bool Flush() = 0;

  // Every key with its value, sorted by key (for the state dump and save export).
  virtual std::vector<std::pair<std::string, Value>> All() const = 0;
};

}  // namespace engine
