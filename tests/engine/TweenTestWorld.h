#pragma once
// A real engine for tween tests: objects in its world, frames of a chosen length (binary
// fractions, so that elapsed times add up exactly).
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"

class TweenTestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;  // seconds of one test frame

  void Frame(float seconds = kFrame) { engine.RunFrame(seconds); }
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }
  engine::GameObject& Object(std::string name = "Object", engine::Transform* parent = nullptr) {
    return engine.GetWorld().CreateObject(std::move(name), parent);
  }

  engine::Engine engine{{}};
  engine::TweenEngine& tweens = engine.Tweens();
};

// Vectors equal to float precision.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
