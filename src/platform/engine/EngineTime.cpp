/*
 * Advances the clocks once per frame and splits scaled time into fixed steps. BeginFrame fills an
 * accumulator, each BeginPhysicsStep that returns true takes one step from it, and EndPhysicsStep
 * must follow so that DeltaTime and GameTime return to frame values.
 */
#include "platform/engine/EngineTime.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

void EngineTime::BeginFrame(float unscaledSeconds) {
  unscaledSeconds = std::max(unscaledSeconds, 0.0f);
  unscaledDeltaTime_ = unscaledSeconds;
  deltaTime_ = unscaledSeconds * timeScale_;
  gameTime_ += deltaTime_;
  sinceLaunch_ += unscaledSeconds;
  ++frameCount_;
  // Time short of a step carries over: at 1/60 s per frame the first frame runs no step, the
  // second one. A 0.5 s stall is capped at 0.2 s here, though gameTime_ has already advanced by
  // the full 0.5 s.
  physicsAccumulator_ = std::min(physicsAccumulator_ + deltaTime_,
                                 static_cast<double>(kFixedStep) * kMaxStepsPerFrame);
}

bool EngineTime::BeginPhysicsStep() {
  // A small tolerance keeps 50 steps in one second of 1/60 s frames despite rounding.
  if (physicsAccumulator_ + 1e-9 < kFixedStep) return false;
  physicsAccumulator_ -= kFixedStep;
  fixedTime_ += kFixedStep;
  inPhysicsStep_ = true;
  return true;
}

void EngineTime::EndPhysicsStep() { inPhysicsStep_ = false; }

namespace Time {
float DeltaTime() { return Engine::Current().GetTime().DeltaTime(); }
float UnscaledDeltaTime() { return Engine::Current().GetTime().UnscaledDeltaTime(); }
float FixedDeltaTime() { return EngineTime::kFixedStep; }
double GameTime() { return Engine::Current().GetTime().GameTime(); }
double FixedTime() { return Engine::Current().GetTime().FixedTime(); }
double SinceLaunch() { return Engine::Current().GetTime().SinceLaunch(); }
long long FrameCount() { return Engine::Current().GetTime().FrameCount(); }
float TimeScale() { return Engine::Current().GetTime().TimeScale(); }
void SetTimeScale(float scale) { Engine::Current().GetTime().SetTimeScale(scale); }
int TargetFrameRate() { return Engine::Current().GetTime().TargetFrameRate(); }
void SetTargetFrameRate(int fps) { Engine::Current().GetTime().SetTargetFrameRate(fps); }
}  // namespace Time

}  // namespace engine
