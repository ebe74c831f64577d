/*
 * Checks that collider fields read from JSON by name change the shape that the physics world uses.
 * Each collider is attached and stepped into the world first, then given its fields and stepped
 * again, and a ray measures where its surface now lies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PhysicsScene.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/JsonFields.h"
#include "platform/engine/Physics.h"

namespace {

using namespace physics_test;

// The codec is installed here because these tests use no fixture that would do it.
JsonValue Parse(const std::string& text) {
  backend::InstallJsonCodec();
  std::string error;
  auto value = Json::Parse(text, error);
  EXPECT_TRUE(value) << error;
  return value ? *value : JsonValue{};
}

// Templates set collider fields by name; a field set after the collider is in the world
// reshapes it at the next step.
TEST(PhysicsColliderFields, TemplatesSetShapesByFieldName) {
  struct Case {
    const char* kind;
    const char* fields;
    float expectedHitDistance;  // a ray from (0, 1, -10) along +z
  };
  // The distance is 10 plus the z of the near surface. The box reaches 3 in front of its centre,
  // so 10 - 3 = 7; the sphere starts at -1 - 2 = -3, also 7; the capsule's side is at -1.5, giving
  // 8.5.
  const Case cases[] = {
      {"box", R"({"center": [0, 1, 0], "size": [2, 2, 6], "isTrigger": true})", 7.0f},
      {"sphere", R"({"center": [0, 1, -1], "radius": 2, "isTrigger": true})", 7.0f},
      {"capsule", R"({"center": [0, 1, 0], "radius": 1.5, "height": 4, "isTrigger": true})", 8.5f},
      {"controller", R"({"center": [0, 1.35, 0], "radius": 0.5, "height": 2.7})", 9.5f},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    GameObject& o = scene.Object("Thing", {0, 0, 0});
    std::unique_ptr<Collider> made;
    std::string kind = c.kind;
    if (kind == "box") made = std::make_unique<BoxCollider>();
    if (kind == "sphere") made = std::make_unique<SphereCollider>();
    if (kind == "capsule") made = std::make_unique<CapsuleCollider>();
    if (kind == "controller") made = std::make_unique<CharacterController>();
    auto& collider = static_cast<Collider&>(o.Attach(std::move(made)));
    // Puts the collider into the world with its default fields, so that what follows is a change
    // to a registered shape.
    scene.Frame();
    JsonValue fields = Parse(c.fields);
    JsonFieldReader reader(fields);
    collider.Reflect(reader);
    EXPECT_TRUE(reader.Errors().empty()) << kind;
    EXPECT_EQ(collider.IsTrigger(), kind != "controller") << kind;
    scene.Frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, -10}, {0, 0, 1}, 100, hit)) << kind;
    EXPECT_NEAR(hit.distance, c.expectedHitDistance, 1e-4f) << kind;
  }
}

}  // namespace
