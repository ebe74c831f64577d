/*
 * Gives scenario text to ParseScenario and files to LoadScenario, then checks the steps or the
 * error they produce. A good scenario comes back with its steps sorted by time, each still knowing
 * its place in the file. A bad one gives no scenario and sets the error string to a single line
 * that names the step and field at fault. Loading adds failures of its own, such as a missing
 * file, a directory or too much data. The JSON codec has to be installed before any parsing, which
 * the fixture does.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/Scenario.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "support/TempDir.h"

namespace {

using app::ParseScenario;
using app::Scenario;
using app::ScenarioStep;
using Kind = app::ScenarioStep::Kind;

class ScenarioParse : public ::testing::Test {
 protected:
  // Runs before each test, so any one of them can be run alone.
  void SetUp() override { backend::InstallJsonCodec(); }
};

// The "ad" step stands second in the file but has the latest time, so it must come out last. The
// "comment" field in a step is accepted and has no effect on its kind.
TEST_F(ScenarioParse, EveryKindOfStepIsReadInTimeOrder) {
  std::string error;
  std::optional<Scenario> s = ParseScenario(R"({"steps": [
      {"at": 0.5, "stick": -90},
      {"at": 21.0, "ad": "reward"},
      {"at": 2.5, "release": true, "comment": "let go"},
      {"at": 3, "walk_to": "NewbieMoneypos"},
      {"at": 8.0, "walk_to": "m_TombstonePos[12]"},
      {"at": 14.0, "walk_to": [4.0, -2.5]},
      {"at": 14.0, "click": "Panel_Game/TaskListPanel/Close"}]})",
                                            error);
  // Stops the test here on a failure, because the lines below dereference the result.
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->steps.size(), 7u);
  // The kinds in order of time: 0.5, 2.5, 3, 8, 14, 14 and 21 seconds.
  const std::vector<Kind> kinds = {Kind::Stick,  Kind::Release, Kind::WalkTo, Kind::WalkTo,
                                   Kind::WalkTo, Kind::Click,   Kind::Ad};
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s->steps[i].kind, kinds[i]) << i;

  EXPECT_FLOAT_EQ(s->steps[0].angle, -90.0f);
  EXPECT_EQ(s->steps[2].marker, "NewbieMoneypos");
  // A plain marker name leaves the entry unset, which is different from entry 0.
  EXPECT_FALSE(s->steps[2].markerEntry);
  EXPECT_EQ(s->steps[3].marker, "m_TombstonePos");
  // "m_TombstonePos[12]" is split into the marker's name and the entry 12.
  EXPECT_EQ(s->steps[3].markerEntry, 12u);
  ASSERT_TRUE(s->steps[4].point);
  EXPECT_FLOAT_EQ(s->steps[4].point->x, 4.0f);
  // The point is two-dimensional: its y holds the second number of the file's [x, z].
  EXPECT_FLOAT_EQ(s->steps[4].point->y, -2.5f);
  // Equal times keep the file's order; messages name the file's index.
  EXPECT_EQ(s->steps[5].text, "Panel_Game/TaskListPanel/Close");
  // The index is the place in the file, counted from 0, and survives the sorting. The ad is
  // steps[6] here but steps[1] in messages, so a reader can find it in the file.
  EXPECT_EQ(s->steps[6].index, 1u);
  EXPECT_EQ(s->steps[6].Describe(), "steps[1] ad \"reward\"");
  EXPECT_EQ(s->steps[3].Describe(), "steps[4] walk_to \"m_TombstonePos[12]\"");
}

// The list may be empty but not left out: an object without "steps" is an error, as the first
// cases of the next test show.
TEST_F(ScenarioParse, AnEmptyListIsAScenarioThatDoesNothing) {
  std::string error;
  std::optional<Scenario> s = ParseScenario(R"({"steps": []})", error);
  ASSERT_TRUE(s) << error;
  EXPECT_TRUE(s->steps.empty());
}

// Each text has one mistake, and the complete message is compared. Messages give the path to the
// fault: steps[1].walkto is a misspelt field in the second step, and walk_to[1] is the second
// number of a point. Where a choice is limited, the message also lists what would be accepted.
TEST_F(ScenarioParse, AMalformedScenarioIsOneLineNamingTheStepAndTheField) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"([1, 2])", "expected an object with \"steps\", found an array"},
      {R"({})", "steps: missing"},
      {R"({"steps": {}})", "steps: expected a list, found an object"},
      {R"({"steps": [], "speed": 2})", "speed: unknown field (a scenario has \"steps\")"},
      {R"({"steps": [7]})", "steps[0]: expected an object, found an integer"},
      {R"({"steps": [{"stick": 0}]})", "steps[0].at: missing (the game second the step runs at)"},
      {R"({"steps": [{"at": "soon", "stick": 0}]})",
       "steps[0].at: expected game seconds, found a string"},
      {R"({"steps": [{"at": -1.5, "stick": 0}]})", "steps[0].at: must be 0 or more, found -1.5"},
      {R"({"steps": [{"at": 1}]})",
       "steps[0]: no action (one of stick, release, walk_to, click, ad, tap)"},
      {R"({"steps": [{"at": 1, "stick": 0, "click": "A"}]})",
       "steps[0]: two actions (stick and click); a step does one thing"},
      {R"({"steps": [{"at": 1, "stick": 0}, {"at": 2, "walkto": "X"}]})",
       "steps[1].walkto: unknown field (a step has at and one of stick, release, walk_to, click, "
       "ad, tap)"},
      {R"({"steps": [{"at": 1, "stick": "up"}]})",
       "steps[0].stick: expected an angle in degrees, found a string"},
      {R"({"steps": [{"at": 1, "release": false}]})",
       "steps[0].release: expected true, found false"},
      {R"({"steps": [{"at": 1, "release": 1}]})",
       "steps[0].release: expected true, found an integer"},
      {R"({"steps": [{"at": 1, "walk_to": 3}]})",
       "steps[0].walk_to: expected a marker name or [x, z], found an integer"},
      {R"({"steps": [{"at": 1, "walk_to": [1, 2, 3]}]})",
       "steps[0].walk_to: expected [x, z], found 3 entries"},
      {R"({"steps": [{"at": 1, "tap": [1]}]})", "steps[0].tap: expected [x, z], found 1 entries"},
      {R"({"steps": [{"at": 1, "walk_to": [1, "2"]}]})",
       "steps[0].walk_to[1]: expected a number, found a string"},
      {R"({"steps": [{"at": 1, "walk_to": "m_LinePos[x]"}]})",
       "steps[0].walk_to: \"m_LinePos[x]\" is not a marker (name, or name[index])"},
      {R"({"steps": [{"at": 1, "walk_to": "[2]"}]})",
       "steps[0].walk_to: \"[2]\" is not a marker (name, or name[index])"},
      {R"({"steps": [{"at": 1, "walk_to": "a[-1]"}]})",
       "steps[0].walk_to: \"a[-1]\" is not a marker (name, or name[index])"},
      {R"({"steps": [{"at": 1, "walk_to": ""}]})",
       "steps[0].walk_to: \"\" is not a marker (name, or name[index])"},
      {R"({"steps": [{"at": 1, "click": ""}]})",
       "steps[0].click: expected an interface path, found \"\""},
      {R"({"steps": [{"at": 1, "click": ["A"]}]})",
       "steps[0].click: expected an interface path, found an array"},
      {R"({"steps": [{"at": 1, "ad": "ok"}]})",
       "steps[0].ad: \"ok\" is not an answer (reward, close, fail)"},
      // Control characters from the file are escaped, so the error stays one line.
      {R"({"steps": [{"at": 1, "ad": "re\nward"}]})",
       "steps[0].ad: \"re\\nward\" is not an answer (reward, close, fail)"},
      {R"({"steps": [{"at": 1, "walk_to": "m_\u0001[x]"}]})",
       "steps[0].walk_to: \"m_\\u0001[x]\" is not a marker (name, or name[index])"},
      {R"({"steps": [], "\r\n": 2})", "\\u000d\\n: unknown field (a scenario has \"steps\")"},
      {R"({"steps": [{"at": 1, "st\tick": 0}]})",
       "steps[0].st\\tick: unknown field (a step has at and one of stick, release, walk_to, "
       "click, ad, tap)"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a message left from the case before can't satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(ParseScenario(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // Holds even for the cases whose text carries line breaks in a key or value, since those must
    // appear escaped.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.text;
  }
}

TEST_F(ScenarioParse, TextThatIsNotJsonOrAFileThatIsNotThereIsAnError) {
  std::string error;
  EXPECT_FALSE(ParseScenario(R"({"steps": [)", error));
  // Only the prefix is fixed; the rest is the parser's own description.
  EXPECT_TRUE(error.starts_with("not JSON: ")) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;

  testing_support::TempDir dir;
  EXPECT_FALSE(app::LoadScenario(dir.Str() + "/missing.json", error));
  EXPECT_EQ(error, "cannot be read: No such file or directory");
  // A directory can be opened for reading on Linux, so it needs a check and a message of its own.
  EXPECT_FALSE(app::LoadScenario(dir.Str(), error));
  EXPECT_EQ(error, "is a directory, not a file");

  const std::string file = dir.Str() + "/walk.json";
  // The unnamed stream is closed at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(file) << R"({"steps": [{"at": 1, "walk_to": [0, 0]}]})";
  // The string still holds the previous message at this point, so success is judged by the
  // returned scenario and not by the error text.
  std::optional<Scenario> s = app::LoadScenario(file, error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->steps.size(), 1u);
}

// A device that never ends, a file of many megabytes and text nested a million deep are all
// refused quickly with one line, never read to the end of memory or the stack.
TEST_F(ScenarioParse, AHugeOrEndlessOrDeepFileIsRefused) {
  testing_support::TempDir dir;
  const std::string big = dir.Str() + "/big.json";
  // 5 << 20 is 5,242,880 characters of filler, which alone puts the file over the 4 MB limit.
  std::ofstream(big) << R"({"steps": [], "comment": ")" << std::string(5 << 20, 'x') << "\"}";
  const std::string deep = dir.Str() + "/deep.json";
  // Two million bytes stay below the size limit, and the brackets are balanced, so this file gets
  // as far as the parser and is refused for its depth only.
  std::ofstream(deep) << std::string(1000000, '[') << std::string(1000000, ']');
  const struct {
    std::string file;
    std::string error;
  } cases[] = {
      {"/dev/zero", "cannot be read: larger than 4 MB"},
      {big, "cannot be read: larger than 4 MB"},
      {deep, "not JSON: arrays and objects nested more than 256 deep"},
  };
  // Comparing the exact message shows which limit stopped each file, the size or the depth.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(app::LoadScenario(c.file, error)) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
  }
}

}  // namespace
