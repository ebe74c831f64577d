#include <gtest/gtest.h>

#include "EffectsScene.h"
#include "characters/ProgressBar.h"
#include "core/GameFactory.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UIImage.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vector3;

class ProgressBarTest : public effects_test::EffectsScene {
 protected:
  ProgressBarTest() {
    anchor = &engine::GameObject::Create("ProgressBarPos");
    anchor->transform().SetPosition({1.0f, 2.2f, -3.0f});
    ring = FromTemplate("Prefabs/UI/ProgressBar", canvasObject).GetComponent<ProgressBar>();
    ring->Init(&anchor->transform(), 7);
  }

  engine::GameObject* anchor = nullptr;
  ProgressBar* ring = nullptr;
};

TEST_F(ProgressBarTest, TemplateIsAHiddenEmptyRadialRing) {
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring->m_Image, nullptr);
  EXPECT_EQ(ring->m_Image->fillMethod, engine::FillMethod::Radial);
  EXPECT_FALSE(ring->Shown());
  EXPECT_EQ(ring->Progress(), 0.0f);
  EXPECT_EQ(ring->playerID, 7);
  EXPECT_EQ(ring->progressBarPos, &anchor->transform());
}

TEST_F(ProgressBarTest, ShowsOnlyWithProgressAndEmptiesWhenComplete) {
  struct Case {
    float max, index;
    float fill;
    bool shown;
  };
  const Case cases[] = {
      {4.0f, 1.0f, 0.25f, true}, {3.0f, 2.7f, 0.9f, true},
      {4.0f, 4.0f, 0.0f, false},  // complete: empty and hidden, not full
      {4.0f, 5.0f, 0.0f, false},  // beyond complete
      {2.0f, 0.0f, 0.0f, false},  // the owners' way of clearing it
      {0.0f, 0.0f, 0.0f, false},  // no length at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " / " << c.max);
    ring->SetProgressBar(4.0f, 2.0f);  // shown before each case
    ring->MyUpdate();
    ring->SetProgressBar(c.max, c.index);
    ring->MyUpdate();
    EXPECT_NEAR(ring->Progress(), c.fill, 1e-6f);
    EXPECT_EQ(ring->Shown(), c.shown);
    // What is drawn: the image itself, not only what the ring remembers of it.
    EXPECT_NEAR(ring->m_Image->FillAmount(), c.fill, 1e-6f);
    EXPECT_EQ(ring->m_Image->gameObject().ActiveSelf(), c.shown);
  }
}

TEST_F(ProgressBarTest, SitsOnTheMainCamerasProjectionOfItsAnchor) {
  ring->SetProgressBar(5.0f, 1.0f);
  for (Vector3 at : {Vector3{1.0f, 2.2f, -3.0f}, Vector3{-2.5f, 2.2f, 4.0f}}) {
    anchor->transform().SetPosition(at);
    ring->MyUpdate();
    Vector3 screen = camera->WorldToScreenPoint(at);
    Vector3 placed = ring->transform().Position();
    EXPECT_NEAR(placed.x, screen.x, 1e-3f);
    EXPECT_NEAR(placed.y, screen.y, 1e-3f);
    EXPECT_EQ(placed.z, 0.0f);
  }
  // Still there after the interface lays itself out again.
  Vector3 before = ring->transform().Position();
  Frames(1);
  EXPECT_NEAR(ring->transform().Position().x, before.x, 1e-3f);
  EXPECT_NEAR(ring->transform().Position().y, before.y, 1e-3f);
}

// The owners skip the step of a ring that said it needs none, so that answer must be no only
// when skipping changes nothing: empty, hidden and not mourning.
TEST_F(ProgressBarTest, AStepNeedsAnotherWhileMourningOrShowing) {
  Frames(1);
  const float dt = engine::Time::DeltaTime();
  ASSERT_GT(dt, 0.0f);
  float seconds = 0.0f;
  EXPECT_FALSE(ring->Step(false, seconds, 1.0f));  // a fresh ring: nothing to do
  EXPECT_FALSE(ring->Shown());

  EXPECT_TRUE(ring->Step(true, seconds, 1.0f));
  EXPECT_EQ(seconds, dt);
  EXPECT_NEAR(ring->Progress(), dt, 1e-6f);
  EXPECT_TRUE(ring->Step(true, seconds, 1.0f));
  EXPECT_TRUE(ring->Shown());

  // Mourning stopped with progress left: still placed and shown, so it needs its steps.
  EXPECT_TRUE(ring->Step(false, seconds, 1.0f));
  EXPECT_TRUE(ring->Shown());
  ring->SetProgressBar(2.0f, 0.0f);  // the owner's way of ending it
  EXPECT_FALSE(ring->Step(false, seconds, 1.0f));
  EXPECT_FALSE(ring->Shown());

  // A mourning longer than its clip: the full ring empties, but the mourning still steps.
  seconds = 0.0f;
  EXPECT_TRUE(ring->Step(true, seconds, dt));
  EXPECT_FALSE(ring->Shown());
  EXPECT_EQ(ring->Progress(), 0.0f);
}

TEST_F(ProgressBarTest, ResetEmptiesTheRingAndHandsItToTheNextOwnerThroughThePool) {
  ring->SetProgressBar(2.0f, 1.0f);
  ring->MyUpdate();
  ring->MyReset();
  EXPECT_FALSE(ring->gameObject().ActiveSelf());
  EXPECT_EQ(ring->Progress(), 0.0f);

  auto original = engine.GetResources().Load("Prefabs/UI/ProgressBar");
  engine::GameObject& reused = AssetsPool::Instance().Find("ProgressBar", *original);
  ASSERT_EQ(&reused, &ring->gameObject());
  ring->Init(&anchor->transform(), 9);
  EXPECT_EQ(ring->playerID, 9);
  EXPECT_FALSE(ring->Shown());
}

}  // namespace

namespace {

// The game's own factory and icon atlas: the ring is a ring sprite, tinted, filled radially.
TEST(ProgressBarGameTest, TheFactoryMakesRingsThatDrawTheAtlasRing) {
  testing_support::HeadlessGame game;
  ProgressBar* ring = GameFactory::Instance().CreateUI<ProgressBar>("ProgressBar");
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring->m_Image, nullptr);
  const engine::Sprite* sprite = ring->m_Image->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "ProgressRing");
}

}  // namespace
