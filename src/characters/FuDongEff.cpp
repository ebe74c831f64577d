/*
 * Rewrites the object's world height on each update as a sine around the height Awake recorded, so
 * a height set from elsewhere does not last.
 */
#include "characters/FuDongEff.h"

#include <cmath>
#include <numbers>

#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"

void FuDongEff::Reflect(engine::FieldVisitor& v) {
  v("zhenFu", zhenFu);
  v("HZ", HZ);
  v("isRot", isRot);
}

void FuDongEff::Awake() { trans1 = transform().Position(); }

// Only the height is driven: x and z stay wherever they are now.
void FuDongEff::Update() {
  trans2 = transform().Position();
  // With the defaults, 0.5 s gives sin(pi/2) = 1, so 1.5 m up; 1.5 s gives 1.5 m down.
  double phase = engine::Time::FixedTime() * std::numbers::pi * static_cast<double>(HZ);
  trans2.y = trans1.y + zhenFu * static_cast<float>(std::sin(phase));
  transform().SetPosition(trans2);
  if (isRot) {
    engine::Transform& t = transform();
    // At 2.5 degrees a step, 144 updates make a full turn.
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler(0.0f, kSpinPerFrame, 0.0f));
  }
}
