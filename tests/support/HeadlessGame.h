#pragma once
// A whole game on the headless engine for tests: the real SQLite store in a data directory,
// the real assets, the real game behaviours, frames of a fixed 1/60 s. Drive it by frames or
// game time, or until a condition holds (with a time limit).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ServiceSetup.h"
#include "core/GameEnums.h"
#include "platform/engine/LocalClock.h"
#include "support/TempDir.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine
class GameManager;

namespace testing_support {

struct GameOptions {
  SceneType scene = SceneType::ONE;
  bool newGame = true;
  bool device = false;
  std::uint64_t seed = 1;
  std::optional<engine::LocalDateTime> clock = engine::LocalDateTime{2026, 12, 22, 9, 0, 0};
  std::string dataDir;                // empty: a fresh temporary directory of this game's own
  std::optional<sdk::AdFill> adFill;  // the stand-in ad network on the device path
  bool debug = false;  // the --debug switch: log lines on screen, frame-time read-out
  // Puts a store of the test's own around the real one (to watch what each flush writes).
  std::function<std::unique_ptr<engine::SettingsStore>(std::unique_ptr<engine::SettingsStore>)>
      wrapStore;
};

class HeadlessGame {
 public:
  explicit HeadlessGame(GameOptions options = {});
  ~HeadlessGame();

  engine::Engine& Engine() { return *engine_; }
  engine::SettingsStore& Store() { return *store_; }
  ServiceSetup& Services() { return *services_; }
  GameManager& Manager();
  const std::string& DataDir() const { return dataDir_; }

  void Frames(int count);
  void RunSeconds(double seconds);
  // Frames until done() holds; false when maxSeconds of game time pass first.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds);
  // The app quits (it saves) and the engine stops.
  void Quit();

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  std::unique_ptr<TempDir> ownDir_;
  std::string dataDir_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::unique_ptr<ServiceSetup> services_;  // outlives the engine
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
