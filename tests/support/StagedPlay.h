#pragma once
// A whole game played stage by stage, as a player would: each stage hands the scenario
// runner one step (the same JSON a scenario file holds, without its "at"), then runs frames
// until a condition on the world or on the real state dump holds. The condition is checked
// before every frame; a stage that does not get there within its game-time limit fails the
// test with the stage's name and the last dump's main members.
//
//   StagedPlay play({.scene = SceneType::ONE, .device = true});
//   play.Do(R"({"walk_to": "NewbieMoneypos"})");
//   play.UntilDump("the starting piles collected", [](const engine::JsonValue& d) {...}, 20);
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Json.h"
#include "support/HeadlessGame.h"

namespace app {
class ScenarioRunner;
}
namespace engine {
class GameObject;
}

namespace testing_support {

class StagedPlay {
 public:
  explicit StagedPlay(GameOptions options);
  ~StagedPlay();

  HeadlessGame& Game() { return game_; }
  double Now();

  // Runs one scenario step, a JSON object without "at", from the next frame on:
  // {"walk_to": "m_TombstonePos[0]"}. A walk still under way is replaced, as a later step of a
  // scenario file replaces it; a malformed step fails the test.
  void Do(std::string_view step);
  // Walks to a ground point (x, z) in metres.
  void WalkTo(float x, float z);
  // Walks to the middle of a trigger volume on the ground (its box collider's centre).
  void WalkInto(const engine::GameObject& volume);

  // Frames (the scenario's steps before each) for that many game seconds.
  void Run(double seconds);
  // Frames until done(world) holds; false, with a failure naming the stage, when maxSeconds of
  // game time pass first.
  bool Until(const std::string& stage, const std::function<bool()>& done, double maxSeconds);
  // The same with a condition on the real state dump, taken before every frame.
  bool UntilDump(const std::string& stage,
                 const std::function<bool(const engine::JsonValue&)>& done, double maxSeconds);

  // The real DumpState of the game now, with the analytics events sent so far, parsed.
  engine::JsonValue Dump();

 private:
  void Frame();
  std::string Summary();

  HeadlessGame game_;
  std::unique_ptr<app::ScenarioRunner> runner_;
};

}  // namespace testing_support
