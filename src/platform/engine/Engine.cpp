#include "platform/engine/Engine.h"

#include <stdexcept>

#include "platform/engine/SettingsStore.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine(EngineSetup setup)
    : random_(setup.seed),
      clock_(setup.clock ? std::move(setup.clock) : MakeSystemClock()),
      settings_(setup.settings),
      previous_(gCurrent) {
  gCurrent = this;
}

Engine::~Engine() {
  // Behaviours' OnDestroy may still reach the engine, so it stays current until the world
  // is gone. No tween outlives the scene it animates.
  tweens_.KillAll();
  world_.Clear(false);
  gCurrent = previous_;
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

SettingsStore& Engine::Settings() {
  if (!settings_) throw std::logic_error("this engine has no settings store");
  return *settings_;
}

// One frame, in this order:
//   0. playing sounds move on by the frame's unscaled time (clips that ran out stop); the
//      input that arrived since the last frame is routed (interface buttons, the floating
//      joystick's start and end);
//   1. physics steps of 0.02 s, as many as the accumulated game time holds: behaviours'
//      FixedUpdate, then the physics world (controllers move, trigger enter/stay/exit), then
//      the joystick's events;
//   2. Start of behaviours that woke since the last frame;
//   3. Update;
//   4. due delayed and repeating invocations, then routines;
//   5. tweens (their callbacks fire here);
//   6. navigation agents;
//   7. LateUpdate;
//   8. render;
//   9. pending destroys, then a requested scene switch.
void Engine::RunFrame(float unscaledSeconds) {
  time_.BeginFrame(unscaledSeconds);
  audio_.Update(time_.UnscaledDeltaTime());
  input_.BeginFrame(time_.SinceLaunch());
  while (time_.BeginPhysicsStep()) PhysicsStep();
  world_.StartPending();
  world_.Update();
  invocations_.RunDue(time_.GameTime(), time_.FrameCount());
  invocations_.RunRoutines(time_.GameTime(), time_.FrameCount());
  tweens_.Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
  navigation_.Update(time_.DeltaTime());
  world_.LateUpdate();
  if (renderer_) renderer_->Render();
  world_.FlushDestroyed();
  if (!pendingScene_.empty()) FinishSceneSwitch();
}

void Engine::PhysicsStep() {
  world_.FixedUpdate();
  physics_.Step(EngineTime::kFixedStep);
  input_.PhysicsStep();
  time_.EndPhysicsStep();
}

void Engine::SetPaused(bool paused) {
  audio_.SetPaused(paused);
  world_.BroadcastPause(paused);
}

void Engine::Quit() {
  world_.BroadcastQuit();
  quitRequested_ = true;
}

void Engine::LoadScene(std::string sceneName) { pendingScene_ = std::move(sceneName); }

void Engine::FinishSceneSwitch() {
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  LoadSceneNow(name);
}

void Engine::LoadSceneNow(const std::string& sceneName) {
  // Every tween and delay of the old scene dies with it.
  tweens_.KillAll();
  world_.Clear(true);
  navigation_.Clear();
  activeScene_ = sceneName;
  if (sceneLoader_) sceneLoader_(sceneName);
  // The new scene's walkable ground (a scene without any leaves navigation off).
  navigation_.BuildFromWorld(world_);
}

}  // namespace engine
