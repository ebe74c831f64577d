// The data components behind templates: animation parameters, particle play state, line
// points, material properties, and the registry that names them.
#include "ResourcesFixture.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SphereCollider.h"

namespace qa_test {
namespace {

using engine::GameObject;

TEST_F(ResourcesTest, AnAnimatorKeepsItsDeclaredParametersAndIgnoresOthersWithOneWarning) {
  GameObject& figure = GameObject::Create("Figure");
  auto& animator = figure.AddComponent<engine::Animator>();
  animator.AddBool("Run");
  animator.AddInteger("Level", 1);

  animator.SetBool("Run", true);
  animator.SetInteger("Level", 4);
  animator.SetBool("Fly", true);
  // Repeated on purpose: a second attempt at the same unknown name must not write a second
  // warning.
  animator.SetBool("Fly", true);

  EXPECT_TRUE(animator.GetBool("Run"));
  EXPECT_EQ(animator.GetInteger("Level"), 4);
  EXPECT_FALSE(animator.GetBool("Fly"));
  EXPECT_FALSE(animator.HasBool("Fly"));
  EXPECT_EQ(animator.GetInteger("Run"), 0);  // a bool is not an integer
  EXPECT_TRUE(LogHas("Animator on Figure: no bool parameter \"Fly\""));
  EXPECT_TRUE(LogHas("Animator on Figure: no integer parameter \"Run\""));
  // One line for "Fly", however often it was set or read, and one for reading "Run" as an integer.
  // HasBool asks without warning.
  EXPECT_EQ(engine_.Log().TotalWritten(), 2u);
}

TEST_F(ResourcesTest, AOneShotEffectStopsAfterItsDurationAndALoopPlaysUntilStopped) {
  GameObject& tears = GameObject::Create("Tears");
  auto& once = tears.AddComponent<engine::ParticleSystem>();
  // Neither loop nor duration is set on this one, so it runs with the component's defaults.
  // Sharing an object with the one-shot effect also shows that each keeps its own play state.
  auto& looping = tears.AddComponent<engine::ParticleSystem>();
  once.loop = false;
  once.duration = 0.5f;
  EXPECT_FALSE(once.isPlaying());

  once.Play();
  looping.Play();
  // Short of the 0.5 s duration, so the one-shot effect must still be playing; the next ten frames
  // take it past the end.
  for (int i = 0; i < 20; ++i) engine_.RunFrame(0.02f);  // 0.4 s
  EXPECT_TRUE(once.isPlaying());
  for (int i = 0; i < 10; ++i) engine_.RunFrame(0.02f);  // 0.6 s
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  // Near rather than equal, since 0.02 has no exact binary form and thirty steps of it are added
  // up.
  EXPECT_NEAR(looping.TimeSincePlay(), 0.6, 1e-3);

  looping.Stop();
  EXPECT_FALSE(looping.isPlaying());
}

TEST_F(ResourcesTest, AnEffectSetToPlayOnAwakeStartsWhenItsObjectWakes) {
  GameObject& holder = GameObject::Create("Holder");
  // Deactivated before the component is added, so that playOnAwake can be set before the effect
  // wakes. On an active object the flag could come too late.
  holder.SetActive(false);
  auto& effect = holder.AddComponent<engine::ParticleSystem>();
  effect.playOnAwake = true;
  EXPECT_FALSE(effect.isPlaying());

  holder.SetActive(true);

  EXPECT_TRUE(effect.isPlaying());
}

TEST_F(ResourcesTest, ALineChangesOnlyThePointsItHas) {
  GameObject& guide = GameObject::Create("Guide");
  auto& line = guide.AddComponent<engine::LineRenderer>();
  // An assertion that ends the test, because the indices below rely on there being two points.
  ASSERT_EQ(line.positionCount(), 2);

  line.SetPosition(0, {1, 0, 1});
  line.SetPosition(1, {4, 0, 5});
  // Index 2 is one past the end. The call is dropped with a warning and the line does not grow, so
  // the message "2 of 2" reads as index, then count.
  line.SetPosition(2, {9, 9, 9});

  EXPECT_EQ(line.GetPosition(0), engine::Vector3(1, 0, 1));
  EXPECT_EQ(line.GetPosition(1), engine::Vector3(4, 0, 5));
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_TRUE(LogHas("LineRenderer on Guide: no point 2 of 2"));
}

TEST_F(ResourcesTest, AMaterialKeepsNamedFloatsAndTextureOffsets) {
  engine::Material material;
  // A float that was never set reads as zero.
  EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), 0.0f);
  EXPECT_EQ(material.MainTextureOffset(), engine::Vector2(0, 0));

  material.SetFloat("_FillAmount", 0.25f);
  material.SetFloat("_FillAmount", 0.75f);
  material.SetMainTextureOffset({-1.5f, 0});

  EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), 0.75f);
  // Setting a name again replaces its value and adds no second entry.
  EXPECT_EQ(material.Floats().size(), 1u);
  // The main texture's offset is kept under the name "_MainTex", so the short accessor and the
  // named one reach the same value.
  EXPECT_EQ(material.GetTextureOffset("_MainTex"), engine::Vector2(-1.5f, 0));
}

TEST_F(ResourcesTest, TheRegistryKnowsEngineComponentsByName) {
  const engine::ComponentRegistry& registry = resources().Components();
  for (const char* name :
       {"MeshRenderer", "SpriteRenderer", "LineRenderer", "ParticleSystem", "Animator"}) {
    SCOPED_TRACE(name);
    // The component is made on its own, without a game object, and the unique_ptr owns it.
    std::unique_ptr<engine::Component> made = registry.Create(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(registry.NameOf(*made), name);
  }
  // An unknown name gives null here; turning that into an error naming the file is left to
  // template loading.
  EXPECT_EQ(registry.Create("Hovercraft"), nullptr);
  for (const char* name :
       {"BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterController"}) {
    EXPECT_TRUE(registry.Has(name)) << name;
  }
  // Built directly, not by the registry. Its name is found from its type, which the fixture
  // registered as "TestGate".
  TestGate unregistered;
  EXPECT_EQ(resources().Components().NameOf(unregistered), "TestGate");
  engine::MeshRenderer mesh;
  EXPECT_EQ(registry.NameOf(mesh), "MeshRenderer");
}

TEST_F(ResourcesTest, ATemplatesCollidersTakeTheirFieldsAndJoinThePhysicsWorld) {
  GameObject& pad = resources().Instantiate("Prefabs/Test/Pad");

  auto* volume = pad.GetComponent<engine::BoxCollider>();
  // Ends the test on null, since the lines below dereference the pointer.
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->IsTrigger());
  EXPECT_EQ(volume->Size(), engine::Vector3(2, 1, 2));
  EXPECT_EQ(volume->Center(), engine::Vector3(0, 0.5f, 0));
  EXPECT_EQ(volume->Layer(), 9);
  // No frame has been run, so joining the physics world must be part of instantiating the
  // template.
  EXPECT_TRUE(volume->Registered());
  // This child carries both a capsule and a sphere, and GetComponent tells them apart by type.
  GameObject& post = *pad.FindChild("Post");
  EXPECT_FLOAT_EQ(post.GetComponent<engine::CapsuleCollider>()->Height(), 1.5f);
  EXPECT_FLOAT_EQ(post.GetComponent<engine::SphereCollider>()->Radius(), 0.3f);
  auto* controller = pad.FindChild("Figure")->GetComponent<engine::CharacterController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FLOAT_EQ(controller->Radius(), 0.4f);
  EXPECT_TRUE(controller->Registered());
}

}  // namespace
}  // namespace qa_test
