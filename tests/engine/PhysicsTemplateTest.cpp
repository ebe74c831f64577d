// Colliders made from templates: the field names, the shapes in the world, the layer.
#include "PhysicsScene.h"
#include "ResourcesFixture.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Physics.h"

namespace qa_test {
namespace {

using namespace engine;

class PhysicsTemplate : public ResourcesTest {};

// The belt stands at (0, 0, 10) turned 90 degrees: its 6 m length runs along z (7 to 13), the
// pile volume sits 2 m toward +x, the post at its z = 7 end, the lamp at z = 13.
TEST_F(PhysicsTemplate, MakesEveryShapeWhereTheTemplatePutsIt) {
  resources().Instantiate("Prefabs/Test/PhysicsBelt");
  GameObject& figure = resources().Instantiate("Prefabs/Test/PhysicsFigure");
  auto* controller = figure.GetComponent<CharacterController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->Center(), Vector3(0, 1.35f, 0));
  EXPECT_FLOAT_EQ(controller->Height(), 2.7f);
  engine_.RunFrame(EngineTime::kFixedStep);
  EXPECT_EQ(engine_.Physics().ColliderCount(), 5u);
  EXPECT_TRUE(engine_.Log().Lines().empty()) << engine_.Log().Lines().front();  // every field known

  struct Ray {
    const char* name;
    Vector3 origin, direction;
    QueryTriggers triggers;
    const char* hit;
    float distance;
  };
  const Ray rays[] = {
      {"belt body from the side", {-5, 0.5f, 10}, {1, 0, 0}, QueryTriggers::Ignore, "Belt", 4.25f},
      {"pile volume", {2, 0.5f, 0}, {0, 0, 1}, QueryTriggers::Collide, "Pile", 9.0f},
      {"post before the belt's end", {0, 1, 0}, {0, 0, 1}, QueryTriggers::Collide, "Post", 6.75f},
      {"lamp", {0, 2, 20}, {0, 0, -1}, QueryTriggers::Collide, "Lamp", 6.7f},
      {"the figure", {5, 1, 0}, {-1, 0, 0}, QueryTriggers::Collide, "Player", 4.5f},
  };
  for (const Ray& r : rays) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(r.origin, r.direction, 100, Physics::kAllLayers, hit, r.triggers))
        << r.name;
    EXPECT_EQ(hit.Name(), r.hit) << r.name;
    EXPECT_NEAR(hit.distance, r.distance, 1e-4f) << r.name;
  }
  // The root's layer is the belt's; the post (layer 0) is passed over on layer 4.
  RaycastHit onBelt;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 100, 1 << 4, onBelt));
  EXPECT_EQ(onBelt.Name(), "Belt");
  EXPECT_EQ(onBelt.layer, 4);
}

TEST_F(PhysicsTemplate, ANegativeSizeIsAnErrorNamingTheField) {
  std::string error;
  try {
    resources().Instantiate("Broken/NegativeRadius");
  } catch (const AssetError& e) {
    error = e.what();
  }
  EXPECT_NE(error.find("components[0] (SphereCollider).radius: must not be negative"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace qa_test
