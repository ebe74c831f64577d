// Templates: a fresh copy of the tree per instantiation, fields read before Awake, references
// bound by child path inside each copy, caching and reloading.
#include <filesystem>
#include <fstream>

#include "ResourcesFixture.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "support/TempDir.h"

namespace qa_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Compares component by component within 1e-4, because positions and angles that went through a
// quaternion and a scale carry float rounding that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Checks the root's own values first, then a composed world position, then the difference between
// an object's own active flag and its effective one.
TEST_F(ResourcesTest, MakesTheTreeWithItsTransformsLayersAndActiveFlags) {
  GameObject& yard = resources().Instantiate("Prefabs/Test/Yard");

  EXPECT_EQ(yard.Name(), "Yard");
  EXPECT_EQ(yard.Layer(), 3);
  ExpectNear(yard.transform().Position(), {1, 0, 2});
  ExpectNear(yard.transform().EulerAngles(), {0, 90, 0});
  ExpectNear(yard.transform().LocalScale(), {2, 2, 2});
  // Fatal on purpose: the two GetChild calls below dereference their results, so a wrong child
  // count has to end the test here.
  ASSERT_EQ(yard.transform().ChildCount(), 4);
  EXPECT_EQ(yard.transform().GetChild(0)->gameObject().Name(), "CorpsePos");
  EXPECT_EQ(yard.transform().GetChild(3)->gameObject().Name(), "Line");
  // CorpsePos sits 1.5 up and 0.4 forward locally; the yard is turned 90 degrees and doubled.
  ExpectNear(yard.FindChild("CorpsePos")->transform().Position(), {1.8f, 3.0f, 2.0f});
  // Lamp's own flag is on, but it hangs under Lv0, which starts inactive. ActiveSelf is therefore
  // true while ActiveInHierarchy is false; FindChild still reaches it through the inactive parent.
  GameObject* lamp = yard.FindChild("Lv0/Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->ActiveInHierarchy());
  EXPECT_TRUE(lamp->ActiveSelf());
}

// Makes two copies before checking either, so a reference bound to the other copy or to the
// template fails the pointer comparisons. Each expected pointer is looked up again by path inside
// the copy under test.
TEST_F(ResourcesTest, ReadsTheFieldsBeforeAwakeAndBindsReferencesInsideEachCopy) {
  GameObject& first = resources().Instantiate("Prefabs/Test/Yard");
  GameObject& second = resources().Instantiate("Prefabs/Test/Yard");

  for (GameObject* yard : {&first, &second}) {
    auto* gate = yard->GetComponent<TestGate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->awakeCount, 1);
    // Read through the value noted at Awake, not the current field: 2.5 here means the template's
    // fields were written before Awake ran.
    EXPECT_FLOAT_EQ(gate->speedAtAwake, 2.5f);
    EXPECT_EQ(gate->anchorAtAwake, &yard->FindChild("CorpsePos")->transform());
    EXPECT_EQ(gate->count, 3);
    EXPECT_EQ(gate->label, "north");
    EXPECT_EQ(gate->tint, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(gate->offset, Vector3(0, 1, 0));
    EXPECT_EQ(gate->lamp, yard->FindChild("Lv0/Lamp"));
    EXPECT_EQ(gate->model, yard->FindChild("Model")->GetComponent<engine::Animator>());
    EXPECT_EQ(gate->self, yard);
    // Lamp comes before CorpsePos although CorpsePos is child 0 of the yard. The vectors compare
    // element by element, so the order given in the template has to survive, not the order in the
    // tree.
    std::vector<GameObject*> points{yard->FindChild("Lv0/Lamp"), yard->FindChild("CorpsePos")};
    EXPECT_EQ(gate->points, points);
  }
  EXPECT_NE(first.FindChild("CorpsePos"), second.FindChild("CorpsePos"));
}

// The lamp's gate exists and can be fetched while its awakeCount is still 0, so creating a
// component and waking it are separate steps.
TEST_F(ResourcesTest, ComponentsOfAnInactiveChildWakeWhenItIsActivated) {
  GameObject& yard = resources().Instantiate("Prefabs/Test/Yard");
  GameObject& lamp = *yard.FindChild("Lv0/Lamp");
  auto* gate = lamp.GetComponent<TestGate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->awakeCount, 0);

  // Activates the parent, not the lamp. The lamp's own flag is already on, so this makes it active
  // in the hierarchy, and its Awake runs inside this call because no frame is stepped before the
  // checks.
  yard.FindChild("Lv0")->SetActive(true);

  EXPECT_EQ(gate->awakeCount, 1);
  // The yard's own gate reads "north", so "lamp" also shows that each component got the fields of
  // its own node.
  EXPECT_EQ(gate->label, "lamp");
}

TEST_F(ResourcesTest, ReadsTheDataComponentsOfTheTemplate) {
  GameObject& yard = resources().Instantiate("Prefabs/Test/Yard");

  auto* mesh = yard.FindChild("Model")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Mesh(), engine::PrimitiveMesh::Capsule);
  EXPECT_EQ(mesh->GetColor(), *engine::Color::ParseHtml("#336699"));
  EXPECT_EQ(mesh->size, Vector3(0.6f, 1.8f, 0.6f));
  EXPECT_EQ(mesh->offset, Vector3(0, 0.9f, 0));

  auto* animator = yard.FindChild("Model")->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_TRUE(animator->GetBool("IsWorship"));
  EXPECT_EQ(animator->GetInteger("Level"), 2);
  // Stops the test if the count is wrong, since clips()[2] below would index past the end.
  ASSERT_EQ(animator->clips().size(), 3u);
  EXPECT_EQ(animator->clips()[0].name, "Idle");
  EXPECT_FLOAT_EQ(animator->clips()[2].length, 9.0f);

  // Lv0 is never activated in this test, so these values have to be in place on a component whose
  // object is still inactive.
  auto* particles = yard.FindChild("Lv0/Lamp")->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_FALSE(particles->loop);
  EXPECT_FLOAT_EQ(particles->duration, 0.5f);
  EXPECT_EQ(particles->color, engine::Color(0, 1, 1, 1));

  auto* line = yard.FindChild("Line")->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 5));
  EXPECT_FLOAT_EQ(line->width, 0.2f);
  EXPECT_FLOAT_EQ(line->material.GetFloat("_Alpha"), 0.5f);
}

// The yard's template position is (1, 0, 2) and the holder stands at x = 10 without rotation.
// Taken as local, the copy lands at 10 + 1 = 11; with worldPositionStays it remains at x = 1,
// which makes its local x -9.
TEST_F(ResourcesTest, PlacesTheCopyUnderAParentLocallyOrKeepingWorldValues) {
  GameObject& holder = GameObject::Create("Holder");
  holder.transform().SetPosition({10, 0, 0});

  struct Case {
    bool worldPositionStays;
    Vector3 worldPosition;
  };
  // Both copies end up under the same holder. The second is not disturbed by the first, since
  // siblings do not affect each other's position.
  for (Case c : {Case{false, {11, 0, 2}}, Case{true, {1, 0, 2}}}) {
    GameObject& yard =
        resources().Instantiate("Prefabs/Test/Yard", &holder.transform(), c.worldPositionStays);
    EXPECT_EQ(yard.transform().Parent(), &holder.transform());
    ExpectNear(yard.transform().Position(), c.worldPosition);
  }
}

// Here the inactive object is outside the template: the copy's Awake is held back by the holder it
// is placed under, and runs once when that holder is activated, with the template's fields already
// set.
TEST_F(ResourcesTest, ACopyUnderAnInactiveParentWakesWithIt) {
  GameObject& holder = GameObject::Create("Holder");
  holder.SetActive(false);
  GameObject& yard = resources().Instantiate("Prefabs/Test/Yard", &holder.transform());
  auto* gate = yard.GetComponent<TestGate>();
  EXPECT_EQ(gate->awakeCount, 0);

  holder.SetActive(true);

  EXPECT_EQ(gate->awakeCount, 1);
  EXPECT_FLOAT_EQ(gate->speedAtAwake, 2.5f);
}

TEST_F(ResourcesTest, LoadsATemplateOnceAndReloadReplacesIt) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Prefabs");
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // next load sees the whole text. Opening it again truncates the file, so the second write
  // replaces the first.
  auto write = [&](const char* text) {
    std::ofstream(dir.Path() / "Prefabs" / "Crate.json") << text;
  };
  write(R"({"name": "Crate", "layer": 1})");
  // Has to come before the first Load, because "Prefabs/Crate" is looked up under this directory.
  resources().SetAssetDirectory(dir.Str());

  engine::TemplateRef first = resources().Load("Prefabs/Crate");
  // The disk now says layer 2, but Load returns the same template and a new copy still gets layer
  // 1: a changed file is noticed only through Reload.
  write(R"({"name": "Crate", "layer": 2})");
  EXPECT_EQ(resources().Load("Prefabs/Crate"), first);
  EXPECT_EQ(resources().Instantiate("Prefabs/Crate").Layer(), 1);

  // Reload also replaces what later Instantiate calls use, hence layer 2 below, while the
  // reference held in first goes on showing layer 1.
  engine::TemplateRef second = resources().Reload("Prefabs/Crate");
  EXPECT_NE(second, first);
  EXPECT_EQ(resources().Instantiate("Prefabs/Crate").Layer(), 2);
  EXPECT_EQ(first->Root().layer, 1);  // holders of the old template keep a valid copy
}

// The count is taken before loading, so any object created while reading the template must be gone
// again when Load returns.
TEST_F(ResourcesTest, LoadingATemplateLeavesNoObjectsBehindAndAWellFormedOneLogsNothing) {
  std::size_t before = ObjectCount();
  resources().Load("Prefabs/Test/Yard");
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_EQ(engine_.Log().TotalWritten(), 0u);
}

// The misspelt members sit at three levels: the root, a child and a component. Each message
// carries the path to its member, with the child's or component's name in brackets after the
// index.
TEST_F(ResourcesTest, ReportsMembersNoFieldAskedForOncePerLoad) {
  resources().Load("Prefabs/Test/Misspelt");

  EXPECT_TRUE(LogHas("warning: Prefabs/Test/Misspelt.json: colour: unknown field, ignored"));
  EXPECT_TRUE(LogHas(
      "warning: Prefabs/Test/Misspelt.json: children[0] (Arm).postion: unknown field, ignored"));
  EXPECT_TRUE(
      LogHas("warning: Prefabs/Test/Misspelt.json: components[0] (TestGate).speedd: "
             "unknown field, ignored"));
  // Three warnings from Load and none from the Instantiate that follows: the check belongs to
  // loading, so making many copies does not repeat the lines.
  std::size_t lines = engine_.Log().TotalWritten();
  EXPECT_EQ(lines, 3u);
  GameObject& copy = resources().Instantiate("Prefabs/Test/Misspelt");
  EXPECT_EQ(engine_.Log().TotalWritten(), lines);
  EXPECT_EQ(copy.GetComponent<TestGate>()->count, 1);
}

// Reads a template file as plain JSON. The second call returns the same document, so the file is
// parsed once and callers share the result.
TEST_F(ResourcesTest, ReadsDataFilesOnceAsJson) {
  auto first = resources().LoadJson("Prefabs/Test/Misspelt");
  ASSERT_TRUE(first->IsObject());
  EXPECT_EQ(first->Find("name")->AsString(), "Misspelt");
  EXPECT_EQ(resources().LoadJson("Prefabs/Test/Misspelt"), first);
}

// Each name without a loadable file gives false rather than an exception, which would fail the
// test. That covers a missing file, a folder, and a name that starts by climbing out with "..".
TEST_F(ResourcesTest, TellsWhetherAResourceExistsWithoutThrowing) {
  EXPECT_TRUE(resources().Exists("Prefabs/Test/Yard"));
  EXPECT_FALSE(resources().Exists("Prefabs/Test/Nothing"));
  EXPECT_FALSE(resources().Exists("Prefabs/Test"));  // a folder
  EXPECT_FALSE(resources().Exists("../tests/assets/Prefabs/Test/Yard"));
}

}  // namespace
}  // namespace qa_test
