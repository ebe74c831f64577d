#pragma once
// The engine's clocks for one run. Game time is scaled by the time scale; unscaled time is
// not. Inside a physics step the frame time is the step length (0.02 s).
//
// Game code reads them through the Time facade: Time::DeltaTime(), Time::GameTime() ...
namespace engine {

class EngineTime {
 public:
  static constexpr float kFixedStep = 0.02f;  // seconds per physics step
  // A frame runs at most this many physics steps (0.2 s); the rest of a longer frame (a stall)
  // is dropped, not replayed on later frames.
  static constexpr int kMaxStepsPerFrame = 10;

  // Frame bookkeeping (the engine's loop calls these).
  void BeginFrame(float unscaledSeconds);
  // True while another physics step is due this frame; enters that step.
  bool BeginPhysicsStep();
  void EndPhysicsStep();

  float DeltaTime() const { return inPhysicsStep_ ? kFixedStep : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return kFixedStep; }
  // Scaled game time since launch, at the start of this frame (or of this physics step).
  double GameTime() const { return inPhysicsStep_ ? fixedTime_ : gameTime_; }
  // Game time of the latest physics step.
  double FixedTime() const { return fixedTime_; }
  // Unscaled time since the app launched.
  double SinceLaunch() const { return sinceLaunch_; }
  long long FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double fixedTime_ = 0.0;
  double sinceLaunch_ = 0.0;
  double physicsAccumulator_ = 0.0;
  long long frameCount_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = 60;
  bool inPhysicsStep_ = false;
};

// Read access for game code, through the current engine.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
double GameTime();
double FixedTime();
double SinceLaunch();
long long FrameCount();
float TimeScale();
void SetTimeScale(float scale);
int TargetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace Time

}  // namespace engine
