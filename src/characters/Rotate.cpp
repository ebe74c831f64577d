#include "characters/Rotate.h"

#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"

void Rotate::Start() { angle = transform().EulerAngles(); }

void Rotate::Update() {
  angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
  transform().SetEulerAngles(angle);
}
