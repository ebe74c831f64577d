/*
 * Runs the game program headless on small scenario files and checks, from the JSON dump it prints,
 * what the scripted steps did. A test writes its steps into a temporary directory, starts the
 * program on that same directory, checks the exit status and only then parses the output. The
 * player's state, the panel's widgets and the log lines of the scenario are read from the parsed
 * dump. Runs in one directory share its stored game, which the click test needs: it makes a
 * record, edits it through the settings commands and then plays on from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "support/DumpJson.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;
using testing_support::ParseDump;
using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

std::string WriteFile(const TempDir& dir, const std::string& name, const std::string& text) {
  std::string path = dir.Str() + "/" + name;
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // a program is started on it. An existing file of that name is overwritten.
  std::ofstream(path) << text;
  return path;
}

// A widget of the main panel in the dump: {"shown", "text", "interactable", "enabled"}.
const engine::JsonValue& Widget(const engine::JsonValue& dump, const std::string& path) {
  // Static because a reference to it is returned. A failed EXPECT does not end the function, so a
  // missing widget still needs a value that outlives the call.
  static const engine::JsonValue none;
  const engine::JsonValue* panel = dump.Find("panel");
  const engine::JsonValue* widget = panel ? panel->Find(path) : nullptr;
  EXPECT_TRUE(widget) << "no widget " << path;
  return widget ? *widget : none;
}

bool Shown(const engine::JsonValue& dump, const std::string& path) {
  const engine::JsonValue* shown = Widget(dump, path).Find("shown");
  return shown && shown->AsBool();
}

std::vector<std::string> ScenarioLines(const engine::JsonValue& dump) {
  std::vector<std::string> lines;
  // Log order is kept, so callers may compare the lines by position or take the last one as the
  // latest.
  for (const auto& line : dump.Find("log")->AsArray())
    if (line.AsString().starts_with("scenario: ")) lines.push_back(line.AsString());
  return lines;
}

// The exit status is left to the caller, who must check it before parsing the dump from standard
// output.
ProgramResult Play(const TempDir& data, const std::vector<std::string>& more) {
  std::vector<std::string> args = {"--headless", "--data-dir", data.Str(), "--dump", "-"};
  args.insert(args.end(), more.begin(), more.end());
  return RunProgram(GameBinary(), args);
}

double Number(const engine::JsonValue& v, std::size_t i) { return v.AsArray()[i].AsDouble(); }

TEST(ScenarioRun, TheScenarioHoldsAndReleasesTheRealStickAndThePlayerWalks) {
  TempDir data;
  const std::string held = WriteFile(data, "held.json", R"({"steps": [{"at": 0.5, "stick": 45}]})");
  ProgramResult r = Play(data, {"--new-game", "--seconds", "2", "--scenario", held});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  engine::JsonValue dump = ParseDump(r);
  EXPECT_TRUE(Shown(dump, "Panel_Game/FloatingJoystick/Background"));  // under the finger
  const engine::JsonValue* player = dump.Find("player");
  ASSERT_TRUE(player && player->IsObject());
  EXPECT_EQ(player->Find("state")->AsString(), "RUN");
  EXPECT_NEAR(player->Find("yaw")->AsDouble(), 133.0 + 45.0, 0.01);
  const engine::JsonValue heldAt = *player->Find("position");  // a copy: dump is reused

  // Here the stick is held from 0.5 s to 1.0 s, against 0.5 s to the end at 2 s in the held run.
  const std::string released =
      WriteFile(data, "released.json",
                R"({"steps": [{"at": 0.5, "stick": 45}, {"at": 1.0, "release": true}]})");
  r = Play(data, {"--new-game", "--seconds", "2", "--scenario", released});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  dump = ParseDump(r);
  EXPECT_FALSE(Shown(dump, "Panel_Game/FloatingJoystick/Background"));
  // Fetched again because assigning to dump replaced the values the old pointer led into.
  player = dump.Find("player");
  EXPECT_EQ(player->Find("state")->AsString(), "IDLE");
  EXPECT_TRUE(player->Find("isMove")->AsBool());
  // Half a second less of walking: it stopped short of where the held run got to.
  const engine::JsonValue& releasedAt = *player->Find("position");
  // Positions are [x, y, z]; indexes 0 and 2 give the distance over the ground, leaving height
  // out.
  const double dx = Number(heldAt, 0) - Number(releasedAt, 0);
  const double dz = Number(heldAt, 2) - Number(releasedAt, 2);
  EXPECT_GT(std::hypot(dx, dz), 1.0);
  EXPECT_TRUE(ScenarioLines(dump).empty());
}

TEST(ScenarioRun, WalkToTakesThePlayerToAPointAndBackToAMarker) {
  TempDir data;
  const std::string walk = WriteFile(data, "walk.json", R"({"steps": [
      {"at": 0.2, "walk_to": [3.0, -2.0]}, {"at": 4.0, "walk_to": "m_BirthPoint"}]})");
  // Ending at 3.5 s keeps the second step, due at 4.0 s, from starting, so the position and the
  // last log line belong to the first walk.
  ProgramResult r = Play(data, {"--new-game", "--seconds", "3.5", "--scenario", walk});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  engine::JsonValue dump = ParseDump(r);
  const engine::JsonValue& at = *dump.Find("player")->Find("position");
  // The target's z is -2, hence the plus: arriving at z = -1.9 leaves a difference of 0.1.
  EXPECT_LE(std::hypot(Number(at, 0) - 3.0, Number(at, 2) + 2.0), 0.3);
  EXPECT_EQ(dump.Find("player")->Find("state")->AsString(), "IDLE");
  std::vector<std::string> lines = ScenarioLines(dump);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "scenario: steps[0] walk_to [3, -2]: arrived");

  r = Play(data, {"--new-game", "--seconds", "8", "--scenario", walk});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  dump = ParseDump(r);
  EXPECT_EQ(ScenarioLines(dump).back(), "scenario: steps[1] walk_to \"m_BirthPoint\": arrived");
}

TEST(ScenarioRun, ClicksGoToWidgetsByPathAndAFailedClickIsLoggedWithItsReason) {
  TempDir data;
  ASSERT_EQ(RunProgram(GameBinary(),
                       {"--headless", "--new-game", "--data-dir", data.Str(), "--seconds", "0.5"})
                .exitCode,
            0);
  // A stored game that can buy the second scene shows the way to the world map.
  ProgramResult record =
      RunProgram(GameBinary(), {"settings", "get", "data", "--data-dir", data.Str()});
  ASSERT_EQ(record.exitCode, 0) << record.err;
  // Drops the final character of the output. If the output were empty, the count would wrap to its
  // maximum and give an empty text, which the search below rejects.
  std::string text = record.out.substr(0, record.out.size() - 1);
  const std::string gold = R"("gold":0.0)";
  // Must stop the test here: replacing at npos would throw.
  ASSERT_NE(text.find(gold), std::string::npos) << text;
  text.replace(text.find(gold), gold.size(), R"("gold":40000.0)");
  // Past the first belt: a game quit before it is begun again at the next start.
  const std::string belts = R"("ConveyorBeltList":[false)";
  ASSERT_NE(text.find(belts), std::string::npos) << text;
  text.replace(text.find(belts), belts.size(), R"("ConveyorBeltList":[true)");
  ASSERT_EQ(RunProgram(GameBinary(), {"settings", "set", "data", text, "--data-dir", data.Str()})
                .exitCode,
            0);

  // Step 0 comes before the map is opened, so its target is still hidden; step 1 opens the map,
  // which step 2 needs to reach its button.
  const std::string clicks = WriteFile(data, "clicks.json", R"({"steps": [
      {"at": 0.5, "click": "Panel_Game/m_WorldMap/Close"},
      {"at": 1.0, "click": "Panel_Game/m_WorldButton"},
      {"at": 1.5, "click": "Panel_Game/m_WorldMap/m_Button_1"},
      {"at": 2.0, "click": "Panel_Game/NoSuchButton"}]})");
  // Without --new-game, so that the edited record is the one played.
  ProgramResult r = Play(data, {"--seconds", "3", "--scenario", clicks});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  engine::JsonValue dump = ParseDump(r);

  EXPECT_TRUE(Shown(dump, "Panel_Game/m_WorldButton"));
  EXPECT_TRUE(Shown(dump, "Panel_Game/m_WorldMap"));
  EXPECT_TRUE(Widget(dump, "Panel_Game/m_WorldMap/m_Unlock").Find("interactable")->AsBool());
  EXPECT_FALSE(Widget(dump, "Panel_Game/m_WorldMap/m_Button_1").Find("enabled")->AsBool());
  EXPECT_EQ(Widget(dump, "Panel_Game/TopBar/Gold_Text").Find("text")->AsString(), "$40K");

  // Step 1 has no line, since a click that works logs nothing. Comparing the whole list also
  // catches an extra or misplaced line.
  const std::vector<std::string> expected = {
      R"(scenario: steps[0] click "Panel_Game/m_WorldMap/Close": "Panel_Game/m_WorldMap/Close" is hidden (Canvas/Panel_Game/m_WorldMap is inactive))",
      R"(scenario: steps[2] click "Panel_Game/m_WorldMap/m_Button_1": "Panel_Game/m_WorldMap/m_Button_1": its button is switched off)",
      R"(scenario: steps[3] click "Panel_Game/NoSuchButton": no interface object at "Panel_Game/NoSuchButton")",
  };
  EXPECT_EQ(ScenarioLines(dump), expected);
}

TEST(ScenarioRun, AMalformedScenarioStopsBeforeTheGameStartsWithStatusTwo) {
  TempDir data;
  struct Case {
    const char* text;
    const char* error;
  };
  // The first case is valid JSON with a wrong type in its second step, counted from zero as
  // steps[1]; the second breaks off before its brackets close, and only the start of its message
  // is compared.
  const Case cases[] = {
      {R"({"steps": [{"at": 1, "stick": 0}, {"at": 2, "click": 5}]})",
       "steps[1].click: expected an interface path, found an integer"},
      {R"({"steps": [{"at": 1, "stick": 0})", "not JSON: "},
  };
  for (const Case& c : cases) {
    const std::string file = WriteFile(data, "bad.json", c.text);
    ProgramResult r =
        RunProgram(GameBinary(), {"--headless", "--new-game", "--data-dir", data.Str(), "--seconds",
                                  "1", "--scenario", file, "--dump", "-"});
    EXPECT_EQ(r.exitCode, 2) << c.text;
    EXPECT_TRUE(r.out.empty()) << r.out;
    // The first line break must be the last character, so the error is a single line. Empty text
    // would pass too, as both sides become npos; the next check rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("scenario " + file + ": " + c.error), std::string::npos) << r.err;
  }
  ProgramResult missing = RunProgram(GameBinary(), {"--headless", "--data-dir", data.Str(),
                                                    "--scenario", data.Str() + "/none.json"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("none.json"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.err.find('\n'), missing.err.size() - 1) << missing.err;
  // Nothing started, so nothing was stored.
  EXPECT_NE(
      RunProgram(GameBinary(), {"settings", "get", "data", "--data-dir", data.Str()}).exitCode, 0);
}

}  // namespace
