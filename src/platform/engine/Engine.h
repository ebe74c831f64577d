#pragma once
// The engine of one run: the world of scene objects and the services the game reaches
// through it (time, invocations and routines, tweens, random numbers, the local clock, the
// settings store, the debug log, resources, sound). One engine is current at a time; game code
// reaches it through Engine::Current() or the small facades (Time::, Random::).
//
// RunFrame is the whole frame, in order; read it there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AudioSystem.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Input.h"
#include "platform/engine/Invocations.h"
#include "platform/engine/LocalClock.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"
#include "platform/engine/World.h"

namespace engine {

class SettingsStore;

// Draws a frame (the window's renderer); headless runs have none.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render() = 0;
};

struct EngineSetup {
  std::uint64_t seed = 1;
  std::unique_ptr<LocalClock> clock;  // the system clock when empty
  SettingsStore* settings = nullptr;  // owned by the caller; must outlive the engine
};

class Engine {
 public:
  explicit Engine(EngineSetup setup);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool HasCurrent();

  // One frame of unscaledSeconds of real (or, headless, fixed) time.
  void RunFrame(float unscaledSeconds);
  // The app was paused or resumed (focus lost, phone call...).
  void SetPaused(bool paused);
  // The app quits: behaviours hear OnApplicationQuit.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Scene switching: the named scene replaces the current one at the end of this frame
  // (persistent objects stay; every tween and delay is killed).
  using SceneLoader = std::function<void(const std::string& sceneName)>;
  void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  void LoadScene(std::string sceneName);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Loads at once (start-up, tests); only between frames.
  void LoadSceneNow(const std::string& sceneName);

  World& GetWorld() { return world_; }
  TweenEngine& Tweens() { return tweens_; }
  PhysicsWorld& Physics() { return physics_; }
  Navigation& GetNavigation() { return navigation_; }
  Input& GetInput() { return input_; }
  UISystem& GetUI() { return ui_; }
  Resources& GetResources() { return resources_; }
  AudioSystem& GetAudio() { return audio_; }
  EngineTime& GetTime() { return time_; }
  Invocations& GetInvocations() { return invocations_; }
  RandomSource& GetRandom() { return random_; }
  const LocalClock& GetClock() const { return *clock_; }
  void SetClock(std::unique_ptr<LocalClock> clock) { clock_ = std::move(clock); }
  DebugLog& Log() { return log_; }
  SettingsStore& Settings();
  bool HasSettings() const { return settings_ != nullptr; }
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

 private:
  void PhysicsStep();
  void FinishSceneSwitch();

  EngineTime time_;
  RandomSource random_;
  std::unique_ptr<LocalClock> clock_;
  SettingsStore* settings_;
  DebugLog log_;
  AudioSystem audio_{log_};
  Invocations invocations_;
  TweenEngine tweens_{time_};
  PhysicsWorld physics_;
  Navigation navigation_;
  UISystem ui_;
  Input input_{ui_};
  Resources resources_;
  World world_;  // last: behaviours torn down with it may still reach the services above
  FrameRenderer* renderer_ = nullptr;
  SceneLoader sceneLoader_;
  std::string activeScene_;
  std::string pendingScene_;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
