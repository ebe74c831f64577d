#pragma once
// A scenario (--scenario FILE): timed steps that play the game through its real input path,
// as a player would. The file format is a contract for tools and tests (docs/scenarios.md):
//
//   {"steps": [
//     {"at": 0.5, "stick": 0},                  hold the stick at 0 degrees (screen-up)
//     {"at": 2.5, "release": true},             let go of it
//     {"at": 3.0, "walk_to": "NewbieMoneypos"}, walk to a PointManager marker,
//     {"at": 8.0, "walk_to": "m_TombstonePos[0]"},   ... an entry of a marker array,
//     {"at": 14.0, "walk_to": [4.0, -2.5]},     ... or a point (x, z) in metres
//     {"at": 20.0, "click": "Panel_Game/TaskListPanel/Close"},  click by interface path
//     {"at": 20.5, "tap": [1.5, 7.0]},          tap the world at a point (x, z) or a marker
//     {"at": 21.0, "ad": "reward"}              answer the open stand-in ad
//   ]}
//
// Parsing checks the whole shape before the game starts; what the scene holds (markers,
// widgets, an open ad) is looked up when a step runs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector3.h"

namespace app {

struct ScenarioStep {
  enum class Kind { Stick, Release, WalkTo, Click, Ad, Tap };

  std::size_t index = 0;  // its place in the file's "steps"
  double at = 0.0;        // game seconds
  Kind kind = Kind::Release;
  float angle = 0.0f;  // Stick: degrees clockwise from screen-up
  // WalkTo and Tap: a marker ("NewbieMoneypos", or "m_TombstonePos" with entry 0) or a point.
  std::string marker;
  std::optional<std::size_t> markerEntry;
  std::optional<engine::Vector2> point;  // (x, z) metres
  std::string text;  // Click: the interface path; Ad: "reward", "close" or "fail"

  // "steps[3] walk_to \"m_TombstonePos[0]\"", for log lines.
  std::string Describe() const;
};

struct Scenario {
  std::vector<ScenarioStep> steps;  // in order of "at"; equal times keep the file's order
};

// The scenario of a JSON text; nullopt and a one-line error naming the step and the field
// ("steps[2].at: expected a number, found a string") when it is not a valid scenario.
std::optional<Scenario> ParseScenario(std::string_view text, std::string& error);
// The same for a file; an unreadable file is an error too.
std::optional<Scenario> LoadScenario(const std::string& file, std::string& error);

}  // namespace app
