#pragma once
// A headless engine reading the test assets (tests/assets), with a small behaviour that has
// scene-set fields of every kind and remembers what it saw in Awake.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace qa_test {

class TestGate : public engine::Behaviour {
 public:
  float speed = 1.0f;  // metres per second
  int count = 0;
  std::string label;
  engine::Color tint = engine::Color::White();
  engine::Vector3 offset;
  engine::Transform* anchor = nullptr;
  engine::GameObject* lamp = nullptr;
  engine::Animator* model = nullptr;  // the Animator on the named object
  engine::GameObject* self = nullptr;
  std::vector<engine::GameObject*> points;

  // What Awake saw.
  int awakeCount = 0;
  float speedAtAwake = 0.0f;
  engine::Transform* anchorAtAwake = nullptr;

  void Reflect(engine::FieldVisitor& v) override {
    v("speed", speed);
    v("count", count);
    v("label", label);
    v("tint", tint);
    v("offset", offset);
    v("anchor", anchor);
    v("lamp", lamp);
    v("model", model);
    v("self", self);
    v("points", points);
  }

 protected:
  void Awake() override {
    ++awakeCount;
    speedAtAwake = speed;
    anchorAtAwake = anchor;
  }
};

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest();

  engine::Resources& resources() { return engine_.GetResources(); }
  engine::World& world() { return engine_.GetWorld(); }
  std::size_t ObjectCount() { return world().Objects().size(); }
  bool LogHas(const std::string& line) { return engine_.Log().Contains(line); }

  static std::string TestAssetDir();

  engine::Engine engine_;
};

}  // namespace qa_test
