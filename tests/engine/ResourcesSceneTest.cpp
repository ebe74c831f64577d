// Scenes: every entry is built, prefab entries take their overrides, scene paths bind across
// entries, and the game's own scenes load.
#include "ResourcesFixture.h"
#include "platform/engine/MeshRenderer.h"

namespace qa_test {
namespace {

using engine::GameObject;
using engine::Vector3;

std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  names.reserve(objects.size());
  for (GameObject* o : objects) names.push_back(o->Name());
  return names;
}

TEST_F(ResourcesTest, BuildsEverySceneEntryInFileOrder) {
  std::vector<GameObject*> roots = resources().LoadScene("TestScene");

  EXPECT_EQ(NamesOf(roots),
            (std::vector<std::string>{"GameManager", "NorthYard", "Yard", "Canvas"}));
  // Find takes a path of names from a root downwards, and children are reached this way, not
  // through the returned list.
  EXPECT_EQ(world().Find("GameManager/HearseManager"), roots[0]->FindChild("HearseManager"));
}

TEST_F(ResourcesTest, APrefabEntryKeepsTheTemplateWhereItHasNoOverride) {
  std::vector<GameObject*> roots = resources().LoadScene("TestScene");
  // The entries are picked by position, so this relies on the file order checked in the test
  // above.
  GameObject& north = *roots[1];
  GameObject& hidden = *roots[2];

  EXPECT_EQ(north.transform().Position(), Vector3(10, 0, -4));
  EXPECT_EQ(north.Layer(), 3);
  // Angles are read back from a rotation and so carry rounding, unlike the position and scale.
  EXPECT_NEAR(north.transform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(north.transform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(hidden.transform().Position(), Vector3(1, 0, 2));
  EXPECT_NEAR(hidden.transform().EulerAngles().y, 0.0f, 1e-3f);
  EXPECT_FALSE(hidden.ActiveSelf());
  // An inactive object is built with its components, but Awake has not run on them.
  EXPECT_EQ(hidden.GetComponent<TestGate>()->awakeCount, 0);
}

TEST_F(ResourcesTest, BindsScenePathsAcrossEntriesAndChildPathsInsidePrefabs) {
  std::vector<GameObject*> roots = resources().LoadScene("TestScene");
  auto* manager = roots[0]->GetComponent<TestGate>();
  auto* northGate = roots[1]->GetComponent<TestGate>();

  // The target belongs to a later entry than the manager, yet it was already set in Awake. Entries
  // must therefore be built and their references bound before the manager wakes.
  EXPECT_EQ(manager->anchorAtAwake, &roots[1]->FindChild("CorpsePos")->transform());
  EXPECT_EQ(manager->lamp, roots[0]->FindChild("HearseManager"));
  // The list keeps the order of its references, not the order of the scene's entries.
  EXPECT_EQ(manager->points, (std::vector<GameObject*>{roots[3], roots[1]}));
  // A path inside a prefab is resolved from that instance's own root, so it finds this copy's
  // child.
  EXPECT_EQ(northGate->anchor, &roots[1]->FindChild("CorpsePos")->transform());
  EXPECT_EQ(northGate->self, roots[1]);
}

}  // namespace
}  // namespace qa_test
