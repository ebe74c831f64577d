#pragma once
// Plays a scenario through the real input path: the stick is pressed, dragged and released
// by the scenario's synthetic finger (Input::HoldStick / SteerStick / ReleaseStick), clicks
// go through UI::Click, ads are answered on the stand-in ad network. Nothing is moved by
// hand: the player walks because the stick tells it to.
//
// The session calls BeforeFrame before every frame. Steps wait until the game is in play
// (the main panel and its stick exist from then on), then run in order once their game
// second has come. A walk_to steers along a navigation path from the player to its target,
// re-aimed before every frame at the path's next corner (at 60 frames a second that is every
// physics step), until the player is within kArrivalRadius of the target, and then lets go.
// A later stick, release or walk_to step replaces an unfinished walk; clicks and ads happen
// beside it. What goes wrong (a missing marker, a failed click, no open ad) is one line in
// the debug log, starting "scenario: ", and the run goes on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenario.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Engine;
}

namespace app {

class ScenarioRunner {
 public:
  static constexpr float kArrivalRadius = 0.3f;   // metres, on the ground plane
  static constexpr float kCornerReached = 0.05f;  // metres: a corner this near is passed

  // Answers the open stand-in ad ("reward", "close", "fail"); false when none is open.
  using AdAnswerer = std::function<bool(std::string_view answer)>;

  ScenarioRunner(Scenario scenario, AdAnswerer answerAd);

  void BeforeFrame(engine::Engine& engine);

  bool Walking() const { return walk_.has_value(); }
  std::size_t StepsRun() const { return next_; }

 private:
  struct Walk {
    std::string what;  // the step, for log lines
    engine::Vector3 target;
    bool warnedNoPath = false;
  };

  void Run(const ScenarioStep& step, engine::Engine& engine);
  void StartWalk(const ScenarioStep& step, engine::Engine& engine);
  void Tap(const ScenarioStep& step, engine::Engine& engine);
  // The step's ground point or marker; nullopt (logged) when the scene lacks the marker.
  std::optional<engine::Vector3> Target(const ScenarioStep& step, engine::Engine& engine);
  void Steer(engine::Engine& engine);
  void EndWalk(engine::Engine& engine, const std::string& why);
  void ReplaceWalk(engine::Engine& engine, const ScenarioStep& by);

  Scenario scenario_;
  AdAnswerer answerAd_;
  std::size_t next_ = 0;
  std::optional<Walk> walk_;
  std::vector<engine::Vector3> corners_;  // reused path buffer
};

}  // namespace app
