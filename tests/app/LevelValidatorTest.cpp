// The level validator on the shipped level and on copies of it with one rule broken each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/LevelValidator.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Json.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::JsonValue;

// Flattens the violations into one "scene: object: rule" line each, in the order they were found,
// so that a test can search for a line and a failure can print the report. No violations give an
// empty string, which is what the shipped level is compared with.
std::string Lines(const std::vector<app::Violation>& found) {
  std::string text;
  for (const app::Violation& v : found) text += v.scene + ": " + v.object + ": " + v.rule + "\n";
  return text;
}

// A copy of the real assets that a test may break.
class LevelCopy {
 public:
  // Installs the JSON codec before Edit parses or prints anything, then copies the asset tree.
  // Edits land in this object's own copy, so one test's broken rule can't reach another test or
  // the shipped files.
  LevelCopy() {
    backend::InstallJsonCodec();
    fs::copy(QA_ASSET_DIR, Dir(), fs::copy_options::recursive);
  }
  std::string Dir() const { return (dir_.Path() / "assets").string(); }

  // Edits a JSON file of the copy in place.
  void Edit(const std::string& file, const std::function<void(JsonValue&)>& change) {
    const fs::path path = fs::path(Dir()) / file;
    std::ifstream in(path);
    std::stringstream text;
    // A file that can't be opened leaves the text empty, and empty text then fails the parse
    // below.
    text << in.rdbuf();
    std::string error;
    std::optional<JsonValue> json = engine::Json::Parse(text.str(), error);
    // A failed ASSERT returns from Edit only, not from the calling test. The file is then left
    // unchanged and the test carries on with the failure recorded.
    ASSERT_TRUE(json) << error;
    change(*json);
    // The unnamed stream closes at the end of this statement, so the new text is on disk before
    // the validator or the game binary reads it.
    std::ofstream(path, std::ios::trunc) << engine::Json::Print(*json, 2);
  }

 private:
  testing_support::TempDir dir_;
};

// A member of a JSON object, for editing.
JsonValue* Member(JsonValue& object, std::string_view key) {
  // Hands out a pointer into the object itself, so a change through it changes the document. The
  // pointer is good only until members are added to or removed from that object.
  for (auto& [k, value] : object.AsObject())
    if (k == key) return &value;
  return nullptr;
}

// Takes the first child with this name and skips children that have none. A missing "children"
// list and a missing name both give null, which At turns into an exception.
JsonValue* Child(JsonValue& object, const std::string& name) {
  JsonValue* children = Member(object, "children");
  if (!children) return nullptr;
  for (JsonValue& child : children->AsArray())
    if (const JsonValue* n = child.Find("name"); n && n->AsString() == name) return &child;
  return nullptr;
}

// An object of a scene by path: root entry name, then child names.
JsonValue& At(JsonValue& scene, std::initializer_list<const char*> path) {
  // The path needs at least one name, because the first is dereferenced unchecked. For
  // {"PathManager", "carPath1", "P0"}, the loop over "objects" finds PathManager, then Child steps
  // down to carPath1 and to P0.
  JsonValue* current = nullptr;
  auto it = path.begin();
  for (JsonValue& entry : Member(scene, "objects")->AsArray())
    if (entry.Find("name")->AsString() == *it) current = &entry;
  // Stops as soon as a step finds nothing, so Child is not handed a null object.
  for (++it; current && it != path.end(); ++it) current = Child(*current, *it);
  // Throwing lets callers chain on a plain reference. GoogleTest reports the exception as a
  // failure of the running test, so a renamed marker shows up at once.
  if (!current) throw std::runtime_error("no such object in the scene");
  return *current;
}

// Replaces the whole position with [x, 0, z], so any height the object had is dropped.
void MoveTo(JsonValue& object, float x, float z) {
  JsonValue pos =
      JsonValue::MakeArray({JsonValue::Float(x), JsonValue::Float(0), JsonValue::Float(z)});
  object.Set("position", pos);
}

// Erases direct children only, and relies on the object having a "children" list whose entries all
// carry a name. A name that isn't there changes nothing.
void RemoveChild(JsonValue& object, const std::string& name) {
  auto& list = Member(object, "children")->AsArray();
  std::erase_if(list, [&](const JsonValue& c) { return c.Find("name")->AsString() == name; });
}

// Keeps the first count children in order. The count must not exceed the present number, since
// resize would then append default values instead of cutting.
void KeepChildren(JsonValue& object, std::size_t count) {
  Member(object, "children")->AsArray().resize(count);
}

// Returns the first component of this type and throws if there is none, so that callers can edit
// the result without a null check.
JsonValue& Component(JsonValue& object, const std::string& type) {
  for (JsonValue& c : Member(object, "components")->AsArray())
    if (c.Find("type")->AsString() == type) return c;
  throw std::runtime_error("no such component");
}

// Drops the scene path from a component's list of references.
void DropReference(JsonValue& component, const char* field, const std::string& path) {
  // The entries behind a dropped one move up, so the list gets shorter and keeps no gap.
  std::erase_if(Member(component, field)->AsArray(),
                [&](const JsonValue& v) { return v.AsString() == path; });
}

// Goes with KeepChildren: cutting both to the same count keeps a route's references in step with
// the points it still has.
void KeepReferences(JsonValue& component, const char* field, std::size_t count) {
  Member(component, field)->AsArray().resize(count);
}

const char* const kScene = "Scenes/GameScene.json";

// Removes an entry of a PointManager array: its marker and the manager's reference to it.
void RemoveArrayEntry(JsonValue& scene, const char* field, const char* entry) {
  // With "m_TombstonePos" and "13" this removes the marker and then the reference
  // "PointManager/m_TombstonePos/13". If the reference stayed, it would name a marker that is
  // gone, and the level would be broken in a second way.
  RemoveChild(At(scene, {"PointManager", field}), entry);
  DropReference(Component(At(scene, {"PointManager"}), "PointManager"), field,
                std::string("PointManager/") + field + "/" + entry);
}

// One edit and the report text it must cause. The name becomes part of the test's name, so it has
// to be unique and made of letters and digits. The file is relative to the asset directory.
struct BrokenCase {
  const char* name;
  const char* file;
  std::function<void(JsonValue&)> change;
  const char* expected;  // a line of the report
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it, failures would show the parameter as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenLevel : public testing::TestWithParam<BrokenCase> {};

// Looks for the expected text anywhere in the report, so an edit that also breaks a neighbouring
// rule still passes. The full report is printed when the text is missing.
TEST_P(BrokenLevel, NamesTheSceneTheObjectAndTheRule) {
  LevelCopy copy;
  copy.Edit(GetParam().file, GetParam().change);
  std::vector<std::string> notes;
  const std::string report = Lines(app::CheckLevel(copy.Dir(), notes));
  EXPECT_NE(report.find(GetParam().expected), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    OneRuleEach, BrokenLevel,
    testing::Values(
        BrokenCase{"PorterRouteMissesItsBelt", kScene,
                   [](JsonValue& s) {
                     // The report writes the last array step in brackets: child "2" of
                     // CarryPanthList_1 appears as CarryPanthList_1[2].
                     MoveTo(At(s, {"PathManager", "CarryPanthList_1", "2", "P2"}), 7.5f, -18.1f);
                   },
                   "GameScene: PathManager/CarryPanthList_1[2]: must pass through the unloading "
                   "volume of belt 2"},
        BrokenCase{"PorterRouteTouchesAnotherBeltFirst", kScene,
                   [](JsonValue& s) {
                     // Order is what counts here: the route is reported for meeting belt 1's
                     // volume before that of belt 3.
                     MoveTo(At(s, {"PathManager", "CarryPanthList_1", "3", "P1"}), -1.5f, -16.5f);
                   },
                   "GameScene: PathManager/CarryPanthList_1[3]: passes through the unloading "
                   "volume of belt 1 before belt 3's"},
        BrokenCase{"PorterRouteEndsOutsideItsHearse", kScene,
                   [](JsonValue& s) {
                     MoveTo(At(s, {"PathManager", "CarryPanthList_2", "0", "P6"}), -4.5f, -18.1f);
                   },
                   "GameScene: PathManager/CarryPanthList_2[0]: must end inside the parked "
                   "hearse's volume"},
        BrokenCase{"ArrayMissesAnId", kScene,
                   [](JsonValue& s) { RemoveArrayEntry(s, "m_TombstonePos", "13"); },
                   "GameScene: PointManager/m_TombstonePos: needs at least 14 entries"},
        BrokenCase{"WorshipRouteStopsAtTheTombstone", kScene,
                   [](JsonValue& s) {
                     JsonValue& route = At(s, {"PathManager", "WorshipPanthList", "0"});
                     // The points and the references to them are cut to the same four, so the
                     // route is shorter but still consistent, and its fourth point is now its
                     // last.
                     KeepChildren(route, 4);
                     KeepReferences(Component(route, "PathDefine"), "pathPoints", 4);
                   },
                   "GameScene: PathManager/WorshipPanthList[0]: enters tombstone 0's volume on the "
                   "way to its last point"},
        BrokenCase{"QueueLineTooShort", kScene,
                   [](JsonValue& s) {
                     // The 15 in the expected text follows from this point together with the rest
                     // of the shipped queue path, so moving either can change the count.
                     MoveTo(At(s, {"PathManager", "AIQueuePanth", "P0"}), -12.8f, 16.5f);
                   },
                   "GameScene: PathManager/AIQueuePanth: holds 15 mourners"},
        BrokenCase{
            "HearseAppearsInView", kScene,
            [](JsonValue& s) {
              MoveTo(At(s, {"PathManager", "carPath1", "P0"}), 14.0f, -20.5f);
            },
            "GameScene: PathManager/carPath1/P0: hearses must appear out of the camera's view"},
        BrokenCase{"PadOnABelt", kScene,
                   [](JsonValue& s) {
                     MoveTo(At(s, {"PointManager", "m_ConveyorBeltUIPoint", "0"}), 3.0f, -12.5f);
                   },
                   "GameScene: PointManager/m_ConveyorBeltUIPoint/0: the unlock pad here overlaps "
                   "the solid ConveyorBelt/Frame"},
        BrokenCase{"CarrierHomeOffTheYard", kScene,
                   [](JsonValue& s) {
                     MoveTo(At(s, {"PointManager", "IncineratorAIPoint"}), 40.0f, 40.0f);
                   },
                   "GameScene: PointManager/IncineratorAIPoint: the urn carrier must get back from "
                   "the urn shelf of incinerator 0"},
        BrokenCase{
            "TaskChainSkipsAMission", kScene,
            [](JsonValue& s) {
              JsonValue& tasks = Component(At(s, {"TaskData"}), "TaskData");
              // Entry 1 has to lead to mission 2; with 3 the chain would jump over a mission.
              Member(tasks, "CemeteryTask")->AsArray()[1].Set("TargetTaskID", JsonValue::Int(3));
            },
            "GameScene: TaskData.CemeteryTask[1]: TargetTaskID must be 2 (the next mission)"},
        BrokenCase{"TemplateLosesAPoint", "Prefabs/Props/ConveyorBelt.json",
                   [](JsonValue& belt) {
                     // The child goes together with the component field that refers to it, so what
                     // is left to report is the missing child and not a reference to nothing.
                     RemoveChild(belt, "CoffinPos1");
                     std::erase_if(
                         Component(belt, "ConveyorBelt").AsObject(),
                         [](const auto& member) { return member.first == "m_CoffinPos1"; });
                   },
                   "templates: Prefabs/Props/ConveyorBelt: CoffinPos1: the child its behaviour "
                   "binds is missing"},
        BrokenCase{"FamilyLosesItsUrnHold", "Prefabs/Character/04.json",
                   [](JsonValue& figure) { RemoveChild(figure, "CineraryCasketPos"); },
                   "templates: Prefabs/Character/04: CineraryCasketPos: the child the urn family "
                   "binds is missing"},
        BrokenCase{"FamilyOffTheQueueLayer", "Prefabs/Character/02.json",
                   [](JsonValue& figure) { figure.Set("layer", JsonValue::Int(0)); },
                   "templates: Prefabs/Character/02: must be on physics layer 6"},
        BrokenCase{"ShelfWithoutItsBehaviour", "Prefabs/Props/Incinerator.json",
                   [](JsonValue& furnace) {
                     // Only the behaviour is taken away. The child object stays, which separates
                     // this rule from the one about missing children.
                     std::erase_if(
                         Member(*Child(furnace, "CineraryCasketManager"), "components")->AsArray(),
                         [](const JsonValue& c) {
                           return c.Find("type")->AsString() == "CineraryCasketManager";
                         });
                   },
                   "templates: Prefabs/Props/Incinerator: CineraryCasketManager: needs its "
                   "CineraryCasketManager behaviour"},
        BrokenCase{"MisspeltField", kScene,
                   [](JsonValue& s) {
                     // An unknown field is a warning from loading, and the validator passes it on
                     // as a violation of the object "assets". The expected text is just the start
                     // of that line.
                     Component(At(s, {"Ground"}), "NavMeshSurface").Set("sise", JsonValue::Int(3));
                   },
                   "GameScene: assets: warning: Scenes/GameScene.json"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The baseline for the broken cases, which all start from these assets. Comparing with an empty
// string makes a failure list each broken rule.
TEST(LevelValidator, TheShippedLevelKeepsEveryRule) {
  // No LevelCopy is made here, so the codec has to be installed by the test itself.
  backend::InstallJsonCodec();
  std::vector<std::string> notes;
  EXPECT_EQ(Lines(app::CheckLevel(QA_ASSET_DIR, notes)), "");
}

TEST(LevelValidator, SceneThatDoesNotLoadIsOneViolation) {
  LevelCopy copy;
  // Overwrites the scene directly, because Edit can only write complete JSON. The text breaks off
  // inside the list, and the parser's own wording after "does not load: " is left unchecked.
  std::ofstream(fs::path(copy.Dir()) / kScene, std::ios::trunc) << "{\"objects\": [";
  std::vector<std::string> notes;
  const std::string report = Lines(app::CheckLevel(copy.Dir(), notes));
  EXPECT_NE(report.find("GameScene: Scenes/GameScene.json: does not load: "), std::string::npos)
      << report;
}

TEST(LevelValidatorCommand, ExitStatusSaysWhetherARuleIsBroken) {
  using testing_support::RunProgram;
  // Without --assets the program finds the level by itself; the second run below is pointed at the
  // edited copy.
  const auto sound = RunProgram(testing_support::GameBinary(), {"--validate-level"});
  EXPECT_EQ(sound.exitCode, 0) << sound.out;
  EXPECT_EQ(sound.out, "level: both scenes and every template keep the level's rules\n");

  LevelCopy copy;
  copy.Edit(kScene, [](JsonValue& s) { RemoveArrayEntry(s, "m_LinePos", "3"); });
  const auto broken =
      RunProgram(testing_support::GameBinary(), {"--validate-level", "--assets", copy.Dir()});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.out.find("GameScene: PointManager/m_LinePos: needs at least 4 entries"),
            std::string::npos)
      << broken.out;
  // The count is 1 because RemoveArrayEntry takes out both the marker and its reference; the text
  // also pins the singular "rule".
  EXPECT_NE(broken.out.find("level: 1 rule broken\n"), std::string::npos) << broken.out;
}

TEST(LevelValidatorCommand, ItsNotesAreWholeSentences) {
  const auto sound =
      testing_support::RunProgram(testing_support::GameBinary(), {"--validate-level"});
  ASSERT_EQ(sound.exitCode, 0) << sound.err;
  int notes = 0;
  std::istringstream lines(sound.err);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests for a prefix. Other lines on the error stream are skipped, and a
    // line that gets past here can't be empty, so back() is valid.
    if (line.rfind("note: ", 0) != 0) continue;
    ++notes;
    EXPECT_EQ(line.back(), '.') << line;
    EXPECT_NE(line.find(" are read from "), std::string::npos) << line;
  }
  EXPECT_EQ(notes, 4) << sound.err;  // the two managers of both scenes
  EXPECT_NE(sound.err.find("note: in GameScene, the references of PointManager are read from the "
                           "fields of its PointManager component.\n"),
            std::string::npos)
      << sound.err;
}

}  // namespace
