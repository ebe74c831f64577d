/*
 * Checks how transforms in a tree turn local position, rotation and scale into world values and
 * back. The fixture builds small hierarchies in its own World; tests write on one side, local or
 * world, and read the other, with expected numbers that can be worked out by hand. Others cover
 * the order of children, lookup by path and refused parent cycles. The last ones deal with the
 * pose a transform keeps: writing position and rotation together must equal the separate setters
 * exactly, and any later change to the transform or its ancestors must show in the next Pose().
 */
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MathExpect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine_test::Near;
using engine_test::SameRotation;

// A positive angle turns to the right: Yaw(90) takes forward (0, 0, 1) to (1, 0, 0).
Quaternion Yaw(float degrees) { return Quaternion::Euler(0, degrees, 0); }

class TransformTest : public ::testing::Test {
 protected:
  // The object belongs to the fixture's world, so the reference returned stays usable for the rest
  // of the test. Without a parent the object becomes a root.
  Transform& Make(const std::string& name, Transform* parent = nullptr) {
    return world.CreateObject(name, parent).transform();
  }
  // A parent at (10, 0, 0), turned 90 degrees right, twice as big.
  Transform& TurnedParent() {
    // A local point (x, y, z) under this parent lands at (10 + 2z, 2y, -2x) in the world; the
    // expected numbers in the tests below follow from that.
    Transform& p = Make("Parent");
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalRotation(Yaw(90));
    p.SetLocalScale({2, 2, 2});
    return p;
  }
  // A parent that only moves its children, as the figures' managers do.
  Transform& MovedParent() {
    // Rotation and scale keep their defaults, so only an offset separates local from world values.
    Transform& p = Make("Moved");
    p.SetLocalPosition({-12.8f, 0.5f, 44.5f});
    return p;
  }
  // Names in sibling order, so one comparison checks both which children there are and how they
  // are ordered.
  static std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (Transform* c : t.Children()) names.push_back(c->gameObject().Name());
    return names;
  }

  engine::World world;
};

TEST_F(TransformTest, NestedObjectsCombineTheirAncestorsPositionRotationAndScale) {
  Transform& parent = Make("P");
  parent.SetLocalPosition({1, 2, 3});
  parent.SetLocalRotation(Yaw(90));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("C", &parent);
  child.SetLocalPosition({0, 0, 1});
  child.SetLocalRotation(Yaw(90));
  child.SetLocalScale({1, 3, 1});
  Transform& grandchild = Make("G", &child);
  grandchild.SetLocalPosition({0, 0, 1});

  // The parent's yaw of 90 and scale of 2 take the child's (0, 0, 1) to (2, 0, 0), and adding (1,
  // 2, 3) gives (3, 2, 3).
  EXPECT_TRUE(Near(child.Position(), {3, 2, 3}));
  // The child faces 90 + 90 = 180 degrees with a world scale of (2, 6, 2), so one step forward is
  // 2 along -z: 3 - 2 = 1.
  EXPECT_TRUE(Near(grandchild.Position(), {3, 2, 1}));
  EXPECT_TRUE(SameRotation(grandchild.Rotation(), Yaw(180)));
  EXPECT_TRUE(Near(grandchild.LossyScale(), {2, 6, 2}));
  EXPECT_TRUE(Near(grandchild.Forward(), {0, 0, -1}));
  EXPECT_TRUE(
      Near(grandchild.InverseTransformPoint(grandchild.TransformPoint({1, 2, 3})), {1, 2, 3}));
}

// The setters have to undo the parent. (0, 0, 5) minus (10, 0, 0) is (-10, 0, 5); turned back by
// 90 degrees it is (-5, 0, -10), and halved it is (-2.5, 0, -5). The local yaw is 30 - 90 = -60.
TEST_F(TransformTest, SettingWorldValuesUnderAParentWritesTheMatchingLocalValues) {
  Transform& child = Make("C", &TurnedParent());
  child.SetPosition({0, 0, 5});
  child.SetRotation(Yaw(30));
  EXPECT_TRUE(Near(child.LocalPosition(), {-2.5f, 0, -5}));
  EXPECT_TRUE(SameRotation(child.LocalRotation(), Yaw(-60)));
  EXPECT_TRUE(Near(child.Position(), {0, 0, 5}));
}

TEST_F(TransformTest, ReparentingWithWorldPositionStaysKeepsTheWorldLayout) {
  Transform& parent = TurnedParent();
  Transform& child = Make("C");
  child.SetLocalPosition({0, 0, 5});
  child.SetLocalRotation(Yaw(30));
  child.SetLocalScale({4, 4, 4});

  // The world values stay and the local ones are recomputed: the scale becomes 4 / 2 = 2.
  child.SetParent(&parent, true);
  EXPECT_TRUE(Near(child.Position(), {0, 0, 5}));
  EXPECT_TRUE(SameRotation(child.Rotation(), Yaw(30)));
  EXPECT_TRUE(Near(child.LossyScale(), {4, 4, 4}));
  EXPECT_TRUE(Near(child.LocalPosition(), {-2.5f, 0, -5}));
  EXPECT_TRUE(Near(child.LocalScale(), {2, 2, 2}));

  // With no parent, local and world are the same, so the original local values must return.
  child.SetParent(nullptr, true);
  EXPECT_TRUE(Near(child.LocalPosition(), {0, 0, 5}));
  EXPECT_TRUE(SameRotation(child.LocalRotation(), Yaw(30)));
  EXPECT_TRUE(Near(child.LocalScale(), {4, 4, 4}));
}

// The opposite choice: the local values stay and the object moves. (1, 0, 0) becomes (10, 0, -2),
// the yaw 30 + 90 = 120 and the scale 2.
TEST_F(TransformTest, ReparentingWithoutWorldPositionStaysKeepsTheLocalValues) {
  Transform& child = Make("C");
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalRotation(Yaw(30));
  child.SetParent(&TurnedParent(), false);
  EXPECT_TRUE(Near(child.LocalPosition(), {1, 0, 0}));
  EXPECT_TRUE(Near(child.Position(), {10, 0, -2}));
  EXPECT_TRUE(SameRotation(child.Rotation(), Yaw(120)));
  EXPECT_TRUE(Near(child.LossyScale(), {2, 2, 2}));
}

// Both calls are ignored and the tree stays as it was. Accepting either would close a loop in the
// parent chain, and any walk up to the root would never end.
TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
  Transform& a = Make("A");
  Transform& b = Make("B", &a);
  Transform& c = Make("C", &b);
  a.SetParent(&c);
  a.SetParent(&a);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(c.Parent(), &b);
}

// Moving one child shifts the others without changing their relative order; indexes out of range
// are clamped rather than refused.
TEST_F(TransformTest, SiblingIndexOrdersTheChildren) {
  Transform& root = Make("Root");
  Transform& a = Make("a", &root);
  Transform& b = Make("b", &root);
  Transform& c = Make("c", &root);
  EXPECT_EQ(c.GetSiblingIndex(), 2);

  c.SetAsFirstSibling();
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "a", "b"}));
  a.SetSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "b", "a"}));
  b.SetSiblingIndex(-5);  // clamped to the front
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "c", "a"}));
  c.SetAsLastSibling();
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(root.GetChild(1), &a);

  Transform& d = Make("d");
  d.SetParent(&root);  // a new child goes last
  EXPECT_EQ(d.GetSiblingIndex(), 3);
}

TEST_F(TransformTest, FindFollowsAPathOfNames) {
  Transform& root = Make("Root");
  Transform& body = Make("Body", &root);
  Make("Arm", &body);
  // Looked up while there is only one Arm, so Hand hangs under the first; the namesake added next
  // has no Hand, and a search that picked it would fail.
  Transform& hand = Make("Hand", body.Find("Arm"));
  Make("Arm", &body);  // a later namesake is not found

  EXPECT_EQ(root.Find("Body/Arm/Hand"), &hand);
  EXPECT_EQ(root.Find("Body/Leg"), nullptr);
  EXPECT_EQ(root.Find("Hand"), nullptr);  // only direct children at each step
  // A search from the world begins with the name of a root, whereas Transform::Find starts at the
  // children of the transform it is called on.
  EXPECT_EQ(world.Find("Root/Body/Arm/Hand"), &hand.gameObject());
  EXPECT_EQ(world.Find("Body"), nullptr);  // not a root
  EXPECT_EQ(hand.gameObject().Path(), "Root/Body/Arm/Hand");
  EXPECT_EQ(root.gameObject().FindChild("Body/Arm/Hand"), &hand.gameObject());
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
  Transform& t = Make("T");
  t.SetLocalPosition({1, 0, 1});
  t.LookAt({2, 0, 2});
  // The target lies at (1, 0, 1) from the object, equal parts right and forward, hence a yaw of 45
  // degrees.
  EXPECT_TRUE(Near(t.Forward(), Vector3(1, 0, 1).Normalized()));
  EXPECT_NEAR(t.EulerAngles().y, 45.0f, 1e-3f);
  t.LookAt({1, 0, 1});  // its own position: no change
  EXPECT_NEAR(t.EulerAngles().y, 45.0f, 1e-3f);
}

// A figure's walk step writes both world values at once; it must leave what the two setters
// leave, to the bit, and its kept pose must go stale like any other.
struct PoseBits {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  // Compares all three members with their own ==, without the tolerance that Near allows.
  bool operator==(const PoseBits&) const = default;
};
// Copies the values out, so the result does not change when the transform's pose is later updated.
PoseBits BitsOf(const Transform::WorldPose& pose) {
  return {pose.position, pose.rotation, pose.scale};
}

// Two siblings under the same parent receive the same target, one through both setters and one
// through the combined call. They are compared with each other exactly, but with the target only
// approximately, because converting to local values and back rounds.
TEST_F(TransformTest, PositionAndRotationTogetherWriteWhatTheTwoSettersWrite) {
  Transform& turned = TurnedParent();
  Transform& nested = Make("Nested", &turned);
  nested.SetLocalPosition({0.3f, -1, 2});
  nested.SetLocalRotation(Quaternion::Euler(10, -35, 5));
  nested.SetLocalScale({1, 0.5f, 3});
  const Vector3 p{4.25f, 0.1f, -7.5f};
  const Quaternion q = Quaternion::Euler(3, 117, -2);
  Transform& moved = MovedParent();
  Transform& movedTwice = Make("MovedTwice", &moved);
  movedTwice.SetLocalPosition({3, 0, -1.25f});
  // Covers no parent, a turned and scaled one, a nested one with uneven scale, and one and two
  // levels that only move. The cast gives the null the same type as the other entries, without
  // which the list's type could not be deduced.
  for (Transform* parent :
       {static_cast<Transform*>(nullptr), &turned, &nested, &moved, &movedTwice}) {
    SCOPED_TRACE(parent ? parent->gameObject().Name() : "no parent");
    Transform& apart = Make("Apart", parent);
    Transform& together = Make("Together", parent);
    apart.SetRotation(q);
    apart.SetPosition(p);
    together.SetPositionAndRotation(p, q);
    EXPECT_EQ(together.LocalPosition(), apart.LocalPosition());
    EXPECT_EQ(together.LocalRotation(), apart.LocalRotation());
    EXPECT_TRUE(BitsOf(together.Pose()) == BitsOf(apart.Pose()));
    EXPECT_TRUE(Near(together.Position(), p));
    EXPECT_TRUE(SameRotation(together.Rotation(), q));
  }
}

TEST_F(TransformTest, WritingThePositionAndRotationHeldAgainLeavesNoChangeStamp) {
  Transform& child = Make("C", &TurnedParent());
  child.SetPositionAndRotation({1, 2, 3}, Yaw(20));
  // The latest stamp is shared by all transforms, so its staying the same shows that the repeated
  // writes stamped nothing, neither this child nor another object.
  const std::uint64_t stamp = Transform::LatestStamp();
  child.SetPositionAndRotation({1, 2, 3}, Yaw(20));
  child.SetPositionAndRotation({1, 2, 3}, Yaw(20));
  EXPECT_EQ(Transform::LatestStamp(), stamp);
  EXPECT_FALSE(child.ChangedSince(stamp));
  child.SetPositionAndRotation({1, 2, 3}, Yaw(21));  // one value differs
  EXPECT_TRUE(child.ChangedSince(stamp));
}

TEST_F(TransformTest, ThePoseKeptByAWalkStepFollowsEveryLaterChange) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each gets all the
    // objects and changes the one it names.
    void (*change)(Transform& child, Transform& parent, Transform& grandparent, Transform& other);
  };
  const Case cases[] = {
      {"parent moved",
       [](Transform&, Transform& p, Transform&, Transform&) {
         p.SetLocalPosition({0, 4, 0});
       }},
      {"grandparent turned",
       [](Transform&, Transform&, Transform& g, Transform&) { g.SetLocalRotation(Yaw(-45)); }},
      {"own scale",
       [](Transform& c, Transform&, Transform&, Transform&) {
         c.SetLocalScale({2, 1, 1});
       }},
      {"reparented, world kept",
       [](Transform& c, Transform&, Transform&, Transform& o) { c.SetParent(&o); }},
      {"reparented, locals kept",
       [](Transform& c, Transform&, Transform&, Transform& o) { c.SetParent(&o, false); }},
      {"own local position",
       [](Transform& c, Transform&, Transform&, Transform&) {
         c.SetLocalPosition({1, 1, 1});
       }},
  };
  for (const bool turnedAbove : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) +
                   (turnedAbove ? ", under a turned parent" : ", moved only"));
      // The whole hierarchy is built anew for each case, since every change alters it.
      Transform& grandparent = turnedAbove ? TurnedParent() : MovedParent();
      Transform& parent = Make("P", &grandparent);
      parent.SetLocalPosition({1, 0, 2});
      Transform& other = Make("O");
      other.SetLocalPosition({-3, 0, 0});
      other.SetLocalRotation(Yaw(60));
      Transform& child = Make("C", &parent);
      // Leaves the child with a kept pose before the change. Without this step the later Pose()
      // might simply be computed for the first time and prove nothing about going stale.
      child.SetPositionAndRotation({5, 0, 5}, Yaw(80));
      c.change(child, parent, grandparent, other);
      // Read before the parent's pose is asked for below, so that the child has to notice the
      // change by itself.
      const PoseBits kept = BitsOf(child.Pose());
      // The pose computed afresh: the parent's composed with the child's local values (a
      // second transform given those values would not do: setting a rotation normalizes it
      // again, which may move its last bit).
      const Transform::WorldPose& up = child.Parent()->Pose();
      // Uses the parent the child has after the change, which in the reparenting cases is the
      // other object. Position goes through the parent's full pose, rotations multiply parent
      // first, and scales multiply component by component; the result must match exactly.
      const PoseBits fresh{Transform::Apply(up, child.LocalPosition()),
                           up.rotation * child.LocalRotation(),
                           Vector3::Scale(up.scale, child.LocalScale())};
      EXPECT_TRUE(kept == fresh);
    }
}

}  // namespace
