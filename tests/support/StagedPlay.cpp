/*
 * Drives a headless game from a test. Do wraps a step as a one-step scenario and gives it to a
 * fresh runner; Frame lets that runner act, then advances the engine, and Run and Until are loops
 * over Frame. Limits are measured in game time read from the engine, so a slow machine does not
 * shorten them.
 */
#include "StagedPlay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/StateDump.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace testing_support {

namespace {

constexpr std::size_t kLogLinesShown = 12;  // the latest debug log lines of a failure

}  // namespace

StagedPlay::StagedPlay(GameOptions options) : game_(std::move(options)) {}

// Defined here because runner_ holds a type the header only declares; deleting it needs the full
// ScenarioRunner.
StagedPlay::~StagedPlay() = default;

double StagedPlay::Now() { return game_.Engine().GetTime().GameTime(); }

void StagedPlay::Do(std::string_view step) {
  // A step file of one step, run at once: the runner keeps the file's own rules (a walk is
  // replaced, a missing marker is logged).
  std::ostringstream text;
  // Seventeen significant digits bring a double back unchanged. The default six would write
  // 1234.5678 as 1234.57, a moment still to come.
  text.precision(17);
  // Dropping the step's opening brace makes "at" its first member: {"walk_to": "A"} at 2.5 s
  // becomes {"steps": [{"at": 2.5, "walk_to": "A"}]}. The step must therefore start with the brace
  // itself, without a leading space, and hold a member.
  text << R"({"steps": [{"at": )" << Now() << ", " << step.substr(1) << "]}";
  std::string error;
  std::optional<app::Scenario> scenario = app::ParseScenario(text.str(), error);
  // A fatal failure returns from Do only, leaving the previous runner in place while the calling
  // test goes on.
  ASSERT_TRUE(scenario) << error << " in " << text.str();
  ServiceSetup& services = game_.Services();
  // Steps the old runner had not reached go with it. The captured reference comes from game_,
  // which is declared before runner_ and so outlives it.
  runner_ = std::make_unique<app::ScenarioRunner>(
      std::move(*scenario),
      [&services](std::string_view answer) { return services.AnswerAd(answer); });
}

void StagedPlay::WalkTo(float x, float z) {
  std::ostringstream step;
  step << R"({"walk_to": [)" << x << ", " << z << "]}";
  Do(step.str());
}

void StagedPlay::WalkInto(const engine::GameObject& volume) {
  const auto* box = volume.GetComponent<engine::BoxCollider>();
  // The centre is in the box's local space and needs the transform; without a box the object's own
  // origin serves.
  const engine::Vector3 at =
      volume.transform().TransformPoint(box ? box->Center() : engine::Vector3{});
  WalkTo(at.x, at.z);
}

void StagedPlay::Frame() {
  if (runner_) runner_->BeforeFrame(game_.Engine());
  game_.Engine().RunFrame(HeadlessGame::kFrame);
}

void StagedPlay::Run(double seconds) {
  // The margin in the loop absorbs rounding in the summed frame times: for an end of 1 s,
  // 0.9999999 counts as arrived and adds no frame.
  const double end = Now() + seconds;
  while (Now() < end - 1e-6) Frame();
}

bool StagedPlay::Until(const std::string& stage, const std::function<bool()>& done,
                       double maxSeconds) {
  const double end = Now() + maxSeconds;
  // The condition is tested before the limit, so success on the last frame counts and a limit of 0
  // still gets one check.
  while (!done()) {
    if (Now() >= end) {
      ADD_FAILURE() << "stage \"" << stage << "\" not reached within " << maxSeconds
                    << " s of game time (at " << Now() << " s)\n"
                    << Summary();
      return false;
    }
    Frame();
  }
  return true;
}

bool StagedPlay::UntilDump(const std::string& stage,
                           const std::function<bool(const engine::JsonValue&)>& done,
                           double maxSeconds) {
  // Each check writes and parses a whole dump, so this costs more per frame than a condition on
  // the world.
  return Until(
      stage, [&] { return done(Dump()); }, maxSeconds);
}

engine::JsonValue StagedPlay::Dump() {
  const std::string text = app::DumpState(game_.Engine(), &game_.Services().Tracker().Sent());
  std::string error;
  std::optional<engine::JsonValue> dump = engine::Json::Parse(text, error);
  EXPECT_TRUE(dump) << error;
  return dump ? *dump : engine::JsonValue();
}

// What a failed stage shows: the wallet, where the player, the chain and the pads stand, and
// the log's end.
std::string StagedPlay::Summary() {
  const engine::JsonValue dump = Dump();
  std::ostringstream out;
  if (const engine::JsonValue* panel = dump.Find("panel"))
    if (const engine::JsonValue* gold = panel->Find("Panel_Game/TopBar/Gold_Text"))
      out << "wallet: " << engine::Json::Print(*gold) << "\n";
  for (const char* member :
       {"player", "camera", "hearses", "belts", "plots", "mourners", "pads", "guideLines"}) {
    if (const engine::JsonValue* value = dump.Find(member))
      out << member << ": " << engine::Json::Print(*value) << "\n";
  }
  if (const engine::JsonValue* log = dump.Find("log"); log && log->IsArray()) {
    const auto& lines = log->AsArray();
    // Thirty lines start at 18, five at 0. Comparing first keeps the unsigned subtraction from
    // wrapping.
    const std::size_t from = lines.size() > kLogLinesShown ? lines.size() - kLogLinesShown : 0;
    for (std::size_t i = from; i < lines.size(); ++i) out << "log: " << lines[i].AsString() << "\n";
  }
  return out.str();
}

}  // namespace testing_support
