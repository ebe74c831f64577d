/*
 * Builds a small world in a real engine and hands back references to its colliders, so that a test
 * can go on changing them. Each shape helper creates a named object at a position, attaches the
 * collider and sets it up before the next frame runs. Record attaches a recorder that writes to
 * the scene's log, and running frames then adds lines in the order the callbacks come.
 */
#pragma once
// A headless engine for physics tests: places collider objects and records what their
// behaviours hear, frame by frame (one 0.02 s physics step per frame).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SphereCollider.h"

namespace physics_test {

using namespace engine;

// One trigger callback as a line: "Volume enter Ball".
struct TriggerLog {
  std::vector<std::string> lines;
  void Clear() { lines.clear(); }
};

// Writes every trigger callback of its object into a log; onEnter and onStay run after
// logging.
class TriggerRecorder : public Behaviour {
 public:
  // Not owned, and Write uses it without a check, so it has to be set before the first trigger
  // event; Record does this.
  TriggerLog* log = nullptr;
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onStay;

 protected:
  void OnTriggerEnter(Collider& other) override {
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override {
    Write("stay", other);
    if (onStay) onStay(other);
  }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, Collider& other) {
    log->lines.push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
  }
};

class PhysicsScene {
 public:
  PhysicsScene() : engine_(EngineSetup{}) {}

  Engine& GetEngine() { return engine_; }
  PhysicsWorld& Physics() { return engine_.Physics(); }
  void Frame() { engine_.RunFrame(EngineTime::kFixedStep); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  GameObject& Object(const std::string& name, Vector3 position) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    return o;
  }
  // The size is the full extent: a box of depth 1 at z = 5 begins at 4.5.
  BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    auto& c = Object(name, position).AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return c;
  }
  SphereCollider& Sphere(const std::string& name, Vector3 position, float radius,
                         bool trigger = false) {
    auto& c = Object(name, position).AddComponent<SphereCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
  }
  CapsuleCollider& Capsule(const std::string& name, Vector3 position, float radius, float height,
                           bool trigger = false) {
    auto& c = Object(name, position).AddComponent<CapsuleCollider>();
    c.SetRadius(radius);
    c.SetHeight(height);
    c.SetIsTrigger(trigger);
    return c;
  }
  // Any component of the object will do. Each call adds another recorder, so recording an object
  // twice doubles its lines.
  TriggerRecorder& Record(Component& on) {
    auto& r = on.gameObject().AddComponent<TriggerRecorder>();
    r.log = &log;
    return r;
  }

  // Declared before engine_ and so destroyed after it: recorders hold this address for as long as
  // the engine lives.
  TriggerLog log;

 private:
  Engine engine_;
};

}  // namespace physics_test
