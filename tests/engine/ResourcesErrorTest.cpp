// Broken templates and scenes: each failure names the file and the field, and leaves the
// world as it was.
#include "ResourcesFixture.h"
#include "platform/engine/AssetError.h"

namespace qa_test {
namespace {

struct BrokenFile {
  // Relative to the asset directory and without the .json ending, which the loader adds.
  const char* resourcePath;
  const char* message;  // one line of the error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenFile. Without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenFile& f, std::ostream* os) { *os << f.resourcePath; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrokenTemplateTest : public ResourcesTest,
                           public ::testing::WithParamInterface<BrokenFile> {};

// Runs the load and returns the error's text. A load that succeeds yields a text that matches none
// of the expected messages, so the caller's search fails. Other exception types pass through to
// GoogleTest.
std::string ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const engine::AssetError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_P(BrokenTemplateTest, NamesTheFileAndFieldAndLeavesNothingBehind) {
  // Counted first, because the check is that the failed call adds no objects, not that the world
  // is empty.
  std::size_t before = ObjectCount();
  std::string error = ErrorOf([&] { resources().Instantiate(GetParam().resourcePath); });

  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(ObjectCount(), before);
  // A template that failed must not count as loaded.
  EXPECT_FALSE(resources().IsLoaded(GetParam().resourcePath));
}

// A message gives the file, then the way to the fault with zero-based indices and names in
// brackets, then the field. The last four rows are refused for the form of the path itself: a
// climb with "..", a leading slash, backslashes and an empty segment.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTemplateTest,
    ::testing::Values(
        BrokenFile{"Broken/Missing", "Broken/Missing.json: file not found"},
        BrokenFile{"Broken/InvalidJson", "Broken/InvalidJson.json: invalid JSON"},
        BrokenFile{"Broken/DuplicateMember",
                   "Broken/DuplicateMember.json: invalid JSON: duplicate member \"speed\" in "
                   "components[1]"},
        BrokenFile{"Broken/NotAnObject",
                   "Broken/NotAnObject.json: expected an object, found an array"},
        BrokenFile{"Broken/UnknownType",
                   "Broken/UnknownType.json: children[0] (Body).components[1] (Hovercraft): "
                   "unknown component type \"Hovercraft\""},
        BrokenFile{"Broken/MissingType",
                   "Broken/MissingType.json: components[0]: needs a \"type\" naming a component"},
        BrokenFile{"Broken/WrongFieldType",
                   "Broken/WrongFieldType.json: components[0] (TestGate).speed: expected a "
                   "number, found a string"},
        BrokenFile{"Broken/DanglingReference",
                   "Broken/DanglingReference.json: components[0] (TestGate).anchor: no object "
                   "at \"Missing/Child\""},
        BrokenFile{"Broken/BadMesh",
                   "Broken/BadMesh.json: components[0] (MeshRenderer).mesh: \"cube\" is not a "
                   "primitive"},
        BrokenFile{"Broken/WrongClipLength",
                   "Broken/WrongClipLength.json: components[0] (Animator).clips.0.length: "
                   "expected a number, found a string"},
        BrokenFile{"Broken/BadLayer", "Broken/BadLayer.json: layer: expected 0 to 31, found 40"},
        BrokenFile{"Broken/BadChildPosition",
                   "Broken/BadChildPosition.json: children[1] (B).position: expected [x, y, z]"},
        BrokenFile{"../Prefabs/Test/Yard", "\"../Prefabs/Test/Yard\" is not a resource path"},
        BrokenFile{"/etc/passwd", "\"/etc/passwd\" is not a resource path"},
        BrokenFile{"Prefabs\\Test\\Yard", "is not a resource path"},
        BrokenFile{"Prefabs//Yard", "is not a resource path"}));

TEST_F(ResourcesTest, ReportsEveryProblemOfAFileAtOnceOnePerLine) {
  try {
    resources().Load("Broken/TwoFieldErrors");
    // Without this, a load that raised no error would pass with nothing checked.
    FAIL() << "no error";
  } catch (const engine::AssetError& e) {
    // The root's components are reported before its children's. The count of 1.5 is refused rather
    // than cut down to 1, as the field is an int.
    EXPECT_EQ(e.Problems(),
              (std::vector<std::string>{
                  "Broken/TwoFieldErrors.json: components[0] (TestGate).speed: expected a "
                  "number, found a string",
                  "Broken/TwoFieldErrors.json: children[0] (Arm).components[0] (TestGate).count: "
                  "expected a whole number, found 1.500000"}));
    // The problems are joined by a line break, with none after the last.
    EXPECT_EQ(std::string(e.what()), e.Problems()[0] + "\n" + e.Problems()[1]);
  }
}

TEST_F(ResourcesTest, AFailedSceneLeavesNoneOfItsObjects) {
  std::size_t before = ObjectCount();
  std::string error = ErrorOf([&] { resources().LoadScene("BrokenScene"); });

  // The faulty reference is in the third entry, objects[2], so the failure has to undo the entries
  // before it as well.
  EXPECT_NE(error.find("Scenes/BrokenScene.json: objects[2] (Manager).components[0] (TestGate)"
                       ".lamp: no object at \"Nowhere/Thing\""),
            std::string::npos)
      << error;
  EXPECT_EQ(ObjectCount(), before);
  // Looked up by name too, since an unchanged count alone does not tell which objects remain.
  EXPECT_EQ(world().Find("Fine"), nullptr);
  EXPECT_EQ(world().Find("Good"), nullptr);
}

TEST_F(ResourcesTest, ASceneNamesTheBrokenPrefabItUses) {
  std::size_t before = ObjectCount();
  std::string error = ErrorOf([&] { resources().LoadScene("SceneWithBrokenPrefab"); });

  // The scene's own place comes first in the message, then the prefab's problem, so one error
  // leads to both files. Each part is searched for separately.
  EXPECT_NE(error.find("Scenes/SceneWithBrokenPrefab.json: objects[1] (WrongFieldType): prefab "
                       "\"Broken/WrongFieldType\" cannot be loaded:"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("Broken/WrongFieldType.json: components[0] (TestGate).speed"),
            std::string::npos)
      << error;
  EXPECT_EQ(ObjectCount(), before);
}

TEST_F(ResourcesTest, AMissingSceneIsAnAssetError) {
  EXPECT_NE(ErrorOf([&] {
              resources().LoadScene("NoSuchScene");
            }).find("Scenes/NoSuchScene.json: file not found"),
            std::string::npos);
  // From the Scenes directory this path would lead to a file that does exist, so the refusal comes
  // from the path's form and not from a missing file.
  EXPECT_NE(
      ErrorOf([&] { resources().LoadScene("../Broken/BadMesh"); }).find("is not a resource path"),
      std::string::npos);
}

}  // namespace
}  // namespace qa_test
