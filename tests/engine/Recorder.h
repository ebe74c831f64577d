#pragma once
// Test support for the behaviour lifecycle: a behaviour that writes "<object>.<hook>" to a
// shared log for every hook it hears, and runs an action given for that hook (by hook name),
// so tests can create, destroy or deactivate things in the middle of a pass.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine_test {

class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(std::vector<std::string>& log, bool logFixedUpdate = true)
      : log_(&log), logFixedUpdate_(logFixedUpdate) {}

  // Hook name ("Awake", "Update", ...) -> what to do after logging it.
  std::map<std::string, std::function<void()>> on;
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (logFixedUpdate_) Note("FixedUpdate");
  }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook) {
    log_->push_back(gameObject().Name() + "." + hook);
    auto it = on.find(hook);
    if (it != on.end() && it->second) it->second();
  }

  std::vector<std::string>* log_;
  bool logFixedUpdate_;
};

// An engine of its own per test, and helpers to make recorded objects in it.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::GameObject& Object(std::string name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
  }
  Recorder& Recorded(std::string name, engine::GameObject* parent = nullptr) {
    return Object(std::move(name), parent).AddComponent<Recorder>(log, logFixedUpdate);
  }
  // The log since the last call.
  std::vector<std::string> Heard() { return std::exchange(log, {}); }
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
  }

  std::vector<std::string> log;
  bool logFixedUpdate = false;
  engine::Engine engine{engine::EngineSetup{}};
};

using Log = std::vector<std::string>;

}  // namespace engine_test
