// What the world renderer draws of a scene: visible objects' meshes, figures with their
// synthetic head and arms, blob shadows, particles from the play time, line bands, ground
// sprites and texts in the world, through the main camera's own projection.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>

#include "platform/backend/window/RenderQueue.h"
#include "platform/backend/window/SceneCollector.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UIText.h"

namespace {

using backend::MeshKind;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Vector3;

class SceneCollectorTest : public ::testing::Test {
 protected:
  // The position is local to the parent; without a parent the object is a root and the position is
  // in the world.
  GameObject& Object(const char* name, Vector3 at = {}, GameObject* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go.transform().SetLocalPosition(at);
    return go;
  }
  // Returns the renderer so that a test can still set its offset or switch it off. The default
  // colour is opaque, which decides the list of the queue it lands in.
  engine::MeshRenderer& Mesh(GameObject& go, PrimitiveMesh kind, Vector3 size = Vector3::One(),
                             engine::Color color = engine::Color::White()) {
    auto& m = go.AddComponent<engine::MeshRenderer>();
    m.SetMesh(kind);
    m.size = size;
    m.SetColor(color);
    return m;
  }
  GameObject& Figure(const char* name, Vector3 at) {
    GameObject& go = Object(name, at);
    // The offset of half the height puts the feet at the object's origin: 0.9 - 0.9 = 0.
    Mesh(go, PrimitiveMesh::Capsule, {0.6f, 1.8f, 0.6f}).offset = {0, 0.9f, 0};
    auto& animator = go.AddComponent<engine::Animator>();
    animator.AddBool("Run", false);
    return go;
  }
  // Refills the one queue of the fixture and returns a reference to it, so an earlier result
  // changes with the next call. Values to be compared between two scenes must be copied out first.
  const backend::RenderQueue& Collect() {
    collector.Collect(engine.GetWorld(), &engine.GetUI(), engine::Camera::Main(),
                      engine.GetTime().GameTime(), 540.0f / 960.0f, queue);
    return queue;
  }
  // Counts the opaque list only; see-through meshes are kept in queue.translucent.
  std::size_t Count(MeshKind kind) const {
    return queue.meshes[static_cast<std::size_t>(kind)].size();
  }
  // glm matrices are stored by columns, and the fourth column holds the translation.
  static glm::vec3 Origin(const backend::MeshInstance& m) { return glm::vec3(m.model[3]); }

  // Declared first, so it is there before the other members and outlives them. The helpers never
  // name it, yet the objects they create are found in its world.
  engine::Engine engine{engine::EngineSetup{}};
  backend::SceneCollector collector;
  backend::RenderQueue queue;
};

TEST_F(SceneCollectorTest, HiddenObjectsAndSwitchedOffRenderersAreNotDrawn) {
  Mesh(Object("Shown"), PrimitiveMesh::Box);
  GameObject& hidden = Object("Hidden");
  Mesh(hidden, PrimitiveMesh::Box);
  Mesh(Object("UnderHidden", {}, &hidden), PrimitiveMesh::Box);
  hidden.SetActive(false);
  Mesh(Object("Off"), PrimitiveMesh::Box).SetEnabled(false);
  GameObject& doomed = Object("Doomed");
  Mesh(doomed, PrimitiveMesh::Box);
  // No frame runs between this and Collect, so a destroyed object must be skipped at once, even if
  // it is removed later.
  GameObject::Destroy(doomed);

  Collect();
  EXPECT_EQ(Count(MeshKind::Box), 1u);
}

TEST_F(SceneCollectorTest, InterfaceTreesAreLeftToTheInterfaceAndWorldTextsFloat) {
  GameObject& canvas = Object("Canvas");
  canvas.AddComponent<engine::Canvas>();
  Mesh(Object("OnCanvas", {}, &canvas), PrimitiveMesh::Box);
  GameObject& bank = Object("PiggyBank", {2, 0, 3});
  GameObject& label = Object("Money", {0, 1.5f, 0}, &bank);
  label.AddComponent<engine::UIText>().SetText("$240");

  const backend::RenderQueue& q = Collect();
  EXPECT_EQ(Count(MeshKind::Box), 0u);
  ASSERT_EQ(q.labels.size(), 1u);
  EXPECT_EQ(q.labels[0].text->Text(), "$240");
  // The label's position is in the world: 1.5 above a bank that stands at z = 3.
  EXPECT_FLOAT_EQ(q.labels[0].position.y, 1.5f);
  EXPECT_FLOAT_EQ(q.labels[0].position.z, 3.0f);
}

TEST_F(SceneCollectorTest, ACapsuleIsACylinderBetweenTwoDomes) {
  GameObject& pillar = Object("Pillar", {1, 0, 0});
  Mesh(pillar, PrimitiveMesh::Capsule, {0.6f, 1.8f, 0.6f}).offset = {0, 0.9f, 0};

  Collect();
  ASSERT_EQ(Count(MeshKind::Cylinder), 1u);
  ASSERT_EQ(Count(MeshKind::Dome), 2u);
  const auto& cylinder = queue.meshes[static_cast<std::size_t>(MeshKind::Cylinder)][0];
  // The length of the second column is the scale along the height. The radius is 0.6 / 2 = 0.3, so
  // 1.8 - 0.6 = 1.2 is left for the cylinder. Its ends lie 0.6 below and above the middle at 0.9,
  // which puts the domes at 0.3 and 1.5.
  EXPECT_NEAR(glm::length(glm::vec3(cylinder.model[1])), 1.2f, 1e-5f);  // 1.8 less two radii
  const auto& domes = queue.meshes[static_cast<std::size_t>(MeshKind::Dome)];
  EXPECT_NEAR(Origin(domes[0]).y, 0.3f, 1e-5f);
  EXPECT_NEAR(Origin(domes[1]).y, 1.5f, 1e-5f);
  EXPECT_LT(domes[0].model[1].y, 0.0f) << "the lower dome is turned over";
}

TEST_F(SceneCollectorTest, SeeThroughColoursAreDrawnAfterTheOpaqueWorld) {
  // An alpha of 0.5 moves the box to the translucent list; it must not be in both, or it would be
  // drawn twice.
  Mesh(Object("Glass"), PrimitiveMesh::Box, Vector3::One(), {1, 1, 1, 0.5f});
  Collect();
  EXPECT_EQ(Count(MeshKind::Box), 0u);
  EXPECT_EQ(queue.translucent[static_cast<std::size_t>(MeshKind::Box)].size(), 1u);
}

TEST_F(SceneCollectorTest, AFigureHasAHeadAndArmsThatRiseWhenItCarries) {
  GameObject& porter = Figure("Porter", {0, 0, 0});
  GameObject& anchor = Object("CorpsePos", {0, 2.3f, 0}, &porter);

  // CorpsePos is there but empty, so the arms hang. A thing placed under it, as done below, is
  // what makes the figure carry.
  Collect();
  ASSERT_EQ(Count(MeshKind::Sphere), 1u);  // the head
  ASSERT_EQ(Count(MeshKind::Box), 2u);     // the arms
  float hanging = Origin(queue.meshes[0][0]).y;

  Mesh(Object("Corpse", {}, &anchor), PrimitiveMesh::Box);
  Collect();
  ASSERT_EQ(Count(MeshKind::Box), 3u);
  float raised = Origin(queue.meshes[0][0]).y;
  EXPECT_GT(raised, hanging + 0.4f) << "arms up under the load";
  float head = Origin(queue.meshes[static_cast<std::size_t>(MeshKind::Sphere)][0]).y;
  EXPECT_GT(head, 1.5f);
  EXPECT_LT(head, 2.0f);
}

// A figure as the game's templates make it: limbs under "Model", each in a colour of its own.
class TemplateFigureTest : public SceneCollectorTest {
 protected:
  // Runs after the base fixture is complete, so the engine exists for Object. The pointers kept
  // here own nothing; they stay good as long as the engine does.
  TemplateFigureTest() {
    figure = &Object("Mourner");
    animator = &figure->AddComponent<engine::Animator>();
    for (const char* name : {"Run", "IsWorship"}) animator->AddBool(name, false);
    GameObject& model = Object("Model", {}, figure);
    // The last number is the red by which Part finds the limb again: 0.1 and 0.2 the legs, 0.3 the
    // body, 0.4 the arm, 0.5 the head and 0.6 the hair. Each has to be different.
    Limb(model, "LegL", {-0.18f, 0.6f, 0}, PrimitiveMesh::Capsule, {0.32f, 1.2f, 0.36f}, 0.1f);
    Limb(model, "LegR", {0.18f, 0.6f, 0}, PrimitiveMesh::Capsule, {0.32f, 1.2f, 0.36f}, 0.2f);
    Limb(model, "Body", {0, 1.55f, 0}, PrimitiveMesh::Capsule, {0.85f, 1.2f, 0.55f}, 0.3f);
    Limb(model, "ArmL", {-0.52f, 1.55f, 0}, PrimitiveMesh::Capsule, {0.22f, 0.95f, 0.22f}, 0.4f);
    Limb(model, "Head", {0, 2.35f, 0}, PrimitiveMesh::Sphere, {0.55f, 0.6f, 0.55f}, 0.5f);
    Limb(model, "Hair", {0, 2.55f, -0.03f}, PrimitiveMesh::Sphere, {0.58f, 0.3f, 0.58f}, 0.6f);
    anchor = &Object("CorpsePos", {0, 3.05f, 0}, figure);
  }
  void Limb(GameObject& model, const char* name, Vector3 at, PrimitiveMesh kind, Vector3 size,
            float red) {
    Mesh(Object(name, at, &model), kind, size, {red, 0, 0, 1});
  }
  // Where the part of that colour is drawn: the middle of its cylinder, or its sphere.
  glm::vec3 Part(float red) const {
    // Domes are left out, since a capsule has two of them away from its middle. The reds are 0.1
    // apart, so the small tolerance cannot mix up two limbs.
    for (MeshKind kind : {MeshKind::Cylinder, MeshKind::Sphere})
      for (const backend::MeshInstance& m : queue.meshes[static_cast<std::size_t>(kind)])
        if (std::fabs(m.color.r - red) < 1e-4f) return Origin(m);
    // ADD_FAILURE marks the test as failed and goes on; the fatal macros of gtest return without a
    // value and cannot be used in a function that returns one.
    ADD_FAILURE() << "no part of colour " << red;
    return {};
  }

  GameObject* figure = nullptr;
  engine::Animator* animator = nullptr;
  GameObject* anchor = nullptr;
};

TEST_F(TemplateFigureTest, StandingLimbsStayWhereTheTemplatePutsThem) {
  Collect();
  EXPECT_NEAR(Part(0.4f).y, 1.55f, 1e-4f);
  EXPECT_NEAR(Part(0.6f).z, -0.03f, 1e-4f);
  EXPECT_EQ(Count(MeshKind::Box), 0u) << "no synthetic arms on a template with its own";
  EXPECT_EQ(queue.blobs.size(), 1u) << "one blob for the whole figure";
}

TEST_F(TemplateFigureTest, ArmsGoUpUnderAStackOverTheHead) {
  Mesh(Object("Coffin", {}, anchor), PrimitiveMesh::Box);
  Collect();
  // Half the arm's length, 0.475, above its middle at 1.55 gives the shoulder. Hanging, the middle
  // of the arm is at 1.55; pointing straight up from the shoulder it would be at 2.5.
  EXPECT_GT(Part(0.4f).y, 2.3f);  // the shoulder is at 2.025 m
}

TEST_F(TemplateFigureTest, ArmsHoldForwardWhatIsCarriedInFront) {
  // Moves the anchor below the head and out in front, so the same kind of load is held forward
  // instead of overhead.
  anchor->transform().SetLocalPosition({0, 1.35f, 0.95f});
  Mesh(Object("Corpse", {}, anchor), PrimitiveMesh::Box);
  Collect();
  EXPECT_GT(Part(0.4f).z, 0.3f);
  // A level arm has its middle at the height of the shoulder, 2.025, and 0.475 in front of it; the
  // bounds leave room for a slightly lowered one.
  EXPECT_NEAR(Part(0.4f).y, 2.0f, 0.15f);
}

TEST_F(TemplateFigureTest, MourningBowsTheHeadAndWhatSitsOnItButNotTheBody) {
  animator->SetBool("IsWorship", true);
  Collect();
  // The hair starts at z = -0.03, behind the head's middle, so it has to move forward by more than
  // 0.18.
  EXPECT_GT(Part(0.6f).z, 0.15f) << "the hair goes forward with the head";
  EXPECT_GT(Part(0.5f).z, 0.1f);
  EXPECT_NEAR(Part(0.3f).z, 0.0f, 0.2f);
}

TEST_F(TemplateFigureTest, WalkingSwingsTheLegsAgainstEachOther) {
  animator->SetBool("Run", true);
  bool apart = false;
  // Looks at up to 0.8 s of walking, as the legs pass each other at some moments and a single
  // frame could miss the swing. It ends at the first frame that shows them apart.
  for (int frame = 0; frame < 40 && !apart; ++frame) {
    engine.RunFrame(0.02f);
    Collect();
    // The product is negative only with one leg in front and one behind. At 0.12 and -0.12 it is
    // -0.0144, which is enough; legs swinging together give a positive one.
    apart = Part(0.1f).z * Part(0.2f).z < -0.01f;
  }
  EXPECT_TRUE(apart) << "one leg forward while the other is back";
}

TEST_F(SceneCollectorTest, BlobShadowsLieUnderFiguresAndPropsButNotUnderCarriedThings) {
  GameObject& porter = Figure("Porter", {0, 0, 0});
  GameObject& anchor = Object("CorpsePos", {0, 2.3f, 0}, &porter);
  Mesh(Object("Corpse", {}, &anchor), PrimitiveMesh::Box);
  Mesh(Object("Crate", {4, 0.5f, 0}), PrimitiveMesh::Box);
  Mesh(Object("Ground"), PrimitiveMesh::Plane, {50, 0, 50});
  Mesh(Object("Balloon", {0, 9, 0}), PrimitiveMesh::Sphere);

  const backend::RenderQueue& q = Collect();
  // The two are Porter and Crate, in the order they were created. The carried corpse, the ground
  // plane and the balloon 9 m up have none.
  ASSERT_EQ(q.blobs.size(), 2u);
  EXPECT_FLOAT_EQ(q.blobs[0].center.x, 0.0f);
  EXPECT_FLOAT_EQ(q.blobs[1].center.x, 4.0f);
  EXPECT_LT(q.blobs[0].center.y, 0.05f);
  EXPECT_GT(q.blobs[0].radius, 0.3f);
}

TEST_F(SceneCollectorTest, ParticlesFollowThePlayTimeAndStopWithTheEffect) {
  auto& tears = Object("Tears", {0, 1.6f, 0}).AddComponent<engine::ParticleSystem>();
  tears.emissionRate = 10.0f;
  tears.lifetime = 1.0f;
  tears.startSpeed = 0.0f;
  tears.gravity = {0, -3, 0};
  tears.Play();
  // The time lies well between the births at 0.5 and 0.6 s, so rounding cannot change the count.
  // The oldest particle is 0.56 s old, within its lifetime of 1 s, so none has gone yet.
  for (int i = 0; i < 28; ++i) engine.RunFrame(0.02f);  // 0.56 s

  const backend::RenderQueue& q = Collect();
  ASSERT_EQ(q.particles.size(), 6u);  // born at 0, 0.1 ... 0.5 s
  float lowest = 1e9f;
  for (const backend::Particle& p : q.particles) lowest = std::min(lowest, p.position.y);
  // With no starting speed only gravity moves it: 1.6 - 0.5 * 3 * 0.56 * 0.56 is about 1.13.
  EXPECT_NEAR(lowest, 1.6f - 0.5f * 3.0f * 0.56f * 0.56f, 0.01f) << "gravity pulls the oldest down";
  EXPECT_EQ(Collect().particles.size(), 6u) << "the same time gives the same particles";

  // Stopping takes away the living particles too; they do not fade out over the rest of their
  // lifetime.
  tears.Stop();
  EXPECT_TRUE(Collect().particles.empty());
}

TEST_F(SceneCollectorTest, ALineIsABandWhosePatternScrollsWithItsTextureOffset) {
  auto& line = Object("Guide").AddComponent<engine::LineRenderer>();
  line.SetPosition(0, {0, 0.05f, 0});
  line.SetPosition(1, {2, 0.05f, 0});
  line.width = 0.5f;
  line.material.SetMainTextureOffset({-0.75f, 0});

  const backend::RenderQueue& q = Collect();
  // One segment between two points is a flat band of two triangles, three vertices each.
  ASSERT_EQ(q.lines.size(), 6u);
  float lowU = 1e9f, highU = -1e9f;
  for (const backend::LineVertex& v : q.lines) {
    lowU = std::min(lowU, v.uv.x);
    highU = std::max(highU, v.uv.x);
  }
  EXPECT_FLOAT_EQ(lowU, -0.75f);
  // The band is 2 long and 0.5 wide, so the pattern repeats 2 / 0.5 = 4 times. The offset shifts
  // both ends alike: -0.75 to 3.25.
  EXPECT_FLOAT_EQ(highU, 4.0f - 0.75f);  // one repeat per width of length
}

TEST_F(SceneCollectorTest, GroundSpritesCarryTheirFill) {
  auto& ring = Object("Pad", {1, 0.02f, 1}).AddComponent<engine::SpriteRenderer>();
  ring.size = {2, 2};
  ring.material.SetFloat("_FillAmount", 0.25f);
  Object("Plain").AddComponent<engine::SpriteRenderer>();

  const backend::RenderQueue& q = Collect();
  ASSERT_EQ(q.sprites.size(), 2u);
  // hasFill tells a sprite whose material was given a _FillAmount from one without, which a fill
  // of zero alone could not.
  EXPECT_TRUE(q.sprites[0].hasFill);
  EXPECT_FLOAT_EQ(q.sprites[0].fill, 0.25f);
  EXPECT_NEAR(glm::length(glm::vec3(q.sprites[0].model[0])), 2.0f, 1e-5f);
  EXPECT_FALSE(q.sprites[1].hasFill);
  EXPECT_EQ(q.sprites[1].sprite, nullptr);
}

TEST_F(SceneCollectorTest, TheViewProjectsWorldPointsWhereTheCameraDoes) {
  GameObject& eye = Object("Main Camera", {-7.6f, 15, 7.6f});
  eye.transform().SetEulerAngles({58, 133, 0});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.isMain = true;

  const backend::RenderQueue& q = Collect();
  ASSERT_TRUE(q.camera.present);
  // The points differ in all three axes, so a swapped or mirrored axis in the view would show.
  for (Vector3 p : {Vector3{0, 0.9f, 0}, Vector3{3, 0, -2}, Vector3{-1, 2, 4}}) {
    glm::vec4 clip = q.camera.projection * q.camera.view * glm::vec4(p.x, p.y, p.z, 1.0f);
    Vector3 screen = camera.WorldToScreenPoint(p);
    // Dividing by w gives -1 to 1 across the screen, which is brought to pixels: 0 becomes (0 + 1)
    // * 0.5 * 540 = 270. The 540 and 960 match the aspect ratio that Collect passes; with another
    // ratio the picture and the camera's own points would part.
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 540.0f, screen.x, 0.05f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * 960.0f, screen.y, 0.05f);
    // In a perspective projection w is the distance along the view, the same depth the camera
    // returns as z.
    EXPECT_NEAR(clip.w, screen.z, 1e-3f);
    EXPECT_GT(clip.z / clip.w, -1.0f);  // inside the depth range
    EXPECT_LT(clip.z / clip.w, 1.0f);
  }
}

TEST_F(SceneCollectorTest, WithoutAMainCameraThereIsNoView) {
  Mesh(Object("Box"), PrimitiveMesh::Box);
  // A scene without a camera is still collected; whoever draws the queue has to look at present
  // before using the matrices.
  EXPECT_FALSE(Collect().camera.present);
}

}  // namespace
