/*
 * Feeds the steps of a scenario to the game's input, interface and ads as their times come.
 * BeforeFrame first runs the steps that are due, moving next_ forward only, and then steers the
 * walk in progress, if there is one. At most one walk exists, in walk_: StartWalk sets it, and
 * ReplaceWalk or EndWalk clears it. Problems are logged and the run continues.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <sstream>

#include "app/PlayerProbe.h"
#include "app/SceneMarkers.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"

namespace app {

namespace {

// Leaves height out: a marker set above the ground would otherwise keep a player below it from
// ever counting as arrived.
float GroundDistance(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Degrees in (-180, 180].
float Wrapped(float degrees) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

std::string Metres(float m) {
  std::ostringstream text;
  text.precision(2);
  text << std::fixed << m << " m";
  return text.str();
}

void Log(engine::Engine& engine, const std::string& line) {
  engine.Log().Write("scenario: " + line);
}

bool InPlay() {
  return GameManager::Instance && GameManager::Instance->M_GameState() == GameState::INGAME;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Scenario scenario, AdAnswerer answerAd)
    : scenario_(std::move(scenario)), answerAd_(std::move(answerAd)) {}

void ScenarioRunner::BeforeFrame(engine::Engine& engine) {
  if (!InPlay()) return;
  const double now = engine.GetTime().GameTime();
  // Several steps can fall due in one frame and run in order: at 0.6 s, steps at 0.5, 0.5 and 0.8
  // give two runs. The small margin keeps rounding in the clock from delaying a step by a frame.
  while (next_ < scenario_.steps.size() && scenario_.steps[next_].at <= now + 1e-9)
    Run(scenario_.steps[next_++], engine);
  // Comes after the steps, so a walk begun in this frame steers at once and a replaced one no
  // longer does.
  if (walk_) Steer(engine);
}

void ScenarioRunner::Run(const ScenarioStep& step, engine::Engine& engine) {
  engine::Input& input = engine.GetInput();
  switch (step.kind) {
    case ScenarioStep::Kind::Stick:
      // The old walk has to go, or Steer would turn the stick away from this angle later in the
      // same frame.
      ReplaceWalk(engine, step);
      input.HoldStick(step.angle);
      break;
    case ScenarioStep::Kind::Release:
      ReplaceWalk(engine, step);
      input.ReleaseStick();
      break;
    case ScenarioStep::Kind::WalkTo:
      ReplaceWalk(engine, step);
      StartWalk(step, engine);
      break;
    case ScenarioStep::Kind::Click: {
      engine::ClickResult result = engine.GetUI().Click(step.text);
      if (!result.Clicked()) Log(engine, step.Describe() + ": " + result.message);
      break;
    }
    case ScenarioStep::Kind::Tap: Tap(step, engine); break;
    case ScenarioStep::Kind::Ad:
      // Calling an empty std::function throws, so a runner without an answerer takes the "no ad"
      // line instead.
      if (!answerAd_ || !answerAd_(step.text)) Log(engine, step.Describe() + ": no ad is open");
      break;
  }
}

void ScenarioRunner::ReplaceWalk(engine::Engine& engine, const ScenarioStep& by) {
  if (!walk_) return;
  Log(engine, walk_->what + ": replaced by " + by.Describe() + " before arriving");
  walk_.reset();
}

std::optional<engine::Vector3> ScenarioRunner::Target(const ScenarioStep& step,
                                                      engine::Engine& engine) {
  if (step.point) return engine::Vector3{step.point->x, 0.0f, step.point->y};
  std::string why;
  std::optional<engine::Vector3> marker =
      FindMarker(engine.GetWorld(), step.marker, step.markerEntry, why);
  if (!marker) Log(engine, step.Describe() + ": " + why);
  return marker;
}

void ScenarioRunner::StartWalk(const ScenarioStep& step, engine::Engine& engine) {
  if (std::optional<engine::Vector3> target = Target(step, engine))
    walk_ = Walk{step.Describe(), *target};
}

// A second finger taps where the main camera shows the point, beside a walk or a held stick.
void ScenarioRunner::Tap(const ScenarioStep& step, engine::Engine& engine) {
  std::optional<engine::Vector3> target = Target(step, engine);
  if (!target) return;
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(*target) : engine::Vector3{};
  const engine::UISystem& ui = engine.GetUI();
  // A point behind the camera can still project to x and y within the screen, so the depth in z is
  // tested too.
  if (!camera || screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
      screen.x > static_cast<float>(ui.ScreenWidth()) ||
      screen.y > static_cast<float>(ui.ScreenHeight())) {
    Log(engine, step.Describe() + ": the point is not on the screen");
    return;
  }
  engine.GetInput().Tap({screen.x, screen.y});
}

// Needs walk_ to be set, which BeforeFrame checks. Arrival is tested before a path is asked for.
void ScenarioRunner::Steer(engine::Engine& engine) {
  const PlayerCharacter* player = FindPlayer();
  if (!player) return;  // not made yet: wait for it
  const engine::Vector3 at = player->transform().Position();
  if (GroundDistance(at, walk_->target) <= kArrivalRadius) {
    EndWalk(engine, "arrived");
    return;
  }

  engine::Vector3 aim = walk_->target;
  if (engine.GetNavigation().FindPath(at, walk_->target, corners_) && !corners_.empty()) {
    // Takes the first corner not yet passed: with corners 0.01, 0.04 and 1.5 m away, the third.
    const engine::Vector3* next = nullptr;
    for (const engine::Vector3& corner : corners_)
      if (GroundDistance(at, corner) > kCornerReached) {
        next = &corner;
        break;
      }
    // All corners are passed, yet the target is still beyond the arrival radius, so the path stops
    // short of it. Ending the walk here keeps it from going on without end.
    if (!next) {
      EndWalk(engine,
              "the way ends " + Metres(GroundDistance(at, walk_->target)) + " from the target");
      return;
    }
    aim = *next;
  } else if (!walk_->warnedNoPath) {
    // The path is asked for again before each frame; the flag limits the message to one per walk.
    walk_->warnedNoPath = true;
    Log(engine, walk_->what + ": no navigation path; steering straight at the target");
  }

  // With x first, atan2 gives 0 degrees along +z and 90 along +x. A yaw of 170 with an offset of
  // -45 makes 215, which Wrapped turns into -145.
  const float yaw = std::atan2(aim.x - at.x, aim.z - at.z) * engine::Mathf::Rad2Deg;
  // The figure faces yaw offset + stick angle.
  engine.GetInput().SteerStick(Wrapped(yaw - player->offset));
}

void ScenarioRunner::EndWalk(engine::Engine& engine, const std::string& why) {
  // Logged before the reset, because the text lives in the walk.
  Log(engine, walk_->what + ": " + why);
  walk_.reset();
  engine.GetInput().ReleaseStick();
}

}  // namespace app
