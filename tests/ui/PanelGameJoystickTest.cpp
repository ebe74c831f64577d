/*
 * Steers through the engine's input and checks what reaches the character registered under key 0.
 * Some tests put a recording figure there to see the exact sequence of calls, others watch the
 * real player's heading, position and state. A last test paints the joystick's sprites and samples
 * their opacity. Input takes effect only as frames run, so each steering test advances the game
 * before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "platform/backend/window/SpriteRaster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UISystem.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::HeadlessGame;

// Stands in for the player and writes down what the joystick tells it, in order.
class RecordingFigure final : public Character {
 public:
  void OnMoveStart() override { heard.push_back("start"); }
  void OnMoving(engine::Vector2 d) override {
    heard.push_back("moving");
    last = d;
  }
  void OnRotat(float angle) override {
    // Rounded to whole degrees, so that a tiny float error in the angle does not change the text.
    heard.push_back("rotate " + std::to_string(std::lround(angle)));
  }
  void OnMoveEnd() override { heard.push_back("end"); }

  std::vector<std::string> heard;
  engine::Vector2 last;
};

class PanelGameJoystick : public ::testing::Test {
 protected:
  // One frame runs before each test body, ahead of any change to the dictionary or the panel.
  void SetUp() override { game_.Frames(1); }
  RecordingFigure& StandIn() {
    auto& figure = engine::GameObject::Create("Figure").AddComponent<RecordingFigure>();
    // Takes the real player's place under key 0. The test must call this before it holds the
    // stick, or the start would go to the real player.
    CharacterManager::Instance->CharacterDictionary.Set(0, &figure);
    return figure;
  }
  engine::Input& In() { return game_.Engine().GetInput(); }

  HeadlessGame game_;
};

TEST_F(PanelGameJoystick, ThePlayerHearsMoveStartThenMovingAndRotateEachStepThenMoveEnd) {
  RecordingFigure& figure = StandIn();
  In().HoldStick(90.0f);
  game_.Frames(1);  // routed at the frame start: a press and a drag
  game_.RunSeconds(0.1);
  In().ReleaseStick();
  game_.Frames(2);

  // Fatal, because front, back and the unsigned subtraction below need entries to work on.
  ASSERT_GE(figure.heard.size(), 4u);
  EXPECT_EQ(figure.heard.front(), "start");
  EXPECT_EQ(figure.heard.back(), "end");
  // Without the start and the end, the calls come in pairs: 12 entries make 5 steps. A stray odd
  // entry is lost in the division, but the size check after the loop finds it: 13 is not 2 + 2 *
  // 5.
  const std::size_t steps = (figure.heard.size() - 2) / 2;
  // 0.1 s of play holds five steps of 0.02 s.
  EXPECT_GE(steps, 5u);  // one pair per 0.02 s physics step
  for (std::size_t i = 0; i < steps; ++i) {
    EXPECT_EQ(figure.heard[1 + 2 * i], "moving") << i;
    EXPECT_EQ(figure.heard[2 + 2 * i], "rotate 90") << i;
  }
  EXPECT_EQ(figure.heard.size(), 2 + 2 * steps);
  EXPECT_NEAR(figure.last.x, 1.0f, 1e-5f);  // a unit vector to the right
  EXPECT_NEAR(figure.last.y, 0.0f, 1e-5f);
}

TEST_F(PanelGameJoystick, OnlyThePlayerIsSteered) {
  RecordingFigure& player = StandIn();
  auto& porter = engine::GameObject::Create("Porter").AddComponent<RecordingFigure>();
  // Registered like the player but under another key, so silence here shows that the key decides
  // who is steered.
  CharacterManager::Instance->CharacterDictionary.Set(1, &porter);
  In().HoldStick(0.0f);
  game_.RunSeconds(0.1);
  EXPECT_FALSE(player.heard.empty());
  EXPECT_TRUE(porter.heard.empty());
}

TEST_F(PanelGameJoystick, TheRealPlayerFacesOffsetPlusTheStickAngleAndWalks) {
  PlayerCharacter& player = *CharacterManager::Instance->Player();
  const engine::Vector3 from = player.transform().Position();
  In().HoldStick(90.0f);
  game_.RunSeconds(0.5);
  // The stick's 90 degrees on top of an offset of 133.
  EXPECT_NEAR(player.transform().EulerAngles().y, 223.0f, 0.01f);
  EXPECT_EQ(player.m_State, CharacterState::RUN);
  // The length of the displacement is compared, so this holds whichever way the heading leads.
  EXPECT_GT((player.transform().Position() - from).Magnitude(), 0.5f);
  In().ReleaseStick();
  game_.Frames(2);
  EXPECT_EQ(player.m_State, CharacterState::IDLE);
}

TEST_F(PanelGameJoystick, ADisabledPanelNoLongerForwardsTheStick) {
  RecordingFigure& figure = StandIn();
  // Disabled before the stick is held, so not even a start may be heard.
  UIManager::Instance->m_Panel_Game->SetEnabled(false);
  In().HoldStick(0.0f);
  game_.RunSeconds(0.1);
  EXPECT_TRUE(figure.heard.empty());
}

TEST_F(PanelGameJoystick, WithoutAPlayerInTheDictionaryTheStickSteersNobody) {
  PlayerCharacter& figure = *CharacterManager::Instance->Player();
  const engine::Vector3 from = figure.transform().Position();
  // The reference above is taken while the entry still exists. Removing the entry leaves the
  // figure itself readable for the checks below.
  CharacterManager::Instance->CharacterDictionary.Remove(0);
  In().HoldStick(0.0f);
  game_.RunSeconds(0.1);
  In().ReleaseStick();
  game_.Frames(2);
  // Exact equality: even the smallest drift would mean the stick got through.
  EXPECT_EQ(figure.transform().Position(), from);
  EXPECT_EQ(figure.m_State, CharacterState::IDLE);
}

}  // namespace

// The stick is drawn as a translucent ring with a solid knob: round pictures, clear in their
// corners (plain images without a sprite would be two squares).
TEST_F(PanelGameJoystick, LooksLikeARingWithAKnob) {
  struct Case {
    const char* path;
    int centreAlphaAtLeast;
    int centreAlphaAtMost;
  };
  // Opacity bounds for the middle pixel, out of 255: the ring must be faint there but not empty,
  // the knob practically solid.
  const Case cases[] = {
      {"Canvas/Panel_Game/FloatingJoystick/Background", 20, 120},  // see-through inside
      {"Canvas/Panel_Game/FloatingJoystick/Background/Handle", 250, 255},
  };
  for (const Case& c : cases) {
    engine::GameObject* object = engine::UI::Find(c.path);
    ASSERT_TRUE(object) << c.path;
    const engine::Sprite* sprite = object->GetComponent<engine::UIImage>()->GetSprite();
    ASSERT_TRUE(sprite) << c.path << " is a plain square";
    // Painted straight from the sprite's recipe, so the check does not depend on a window.
    const backend::SpritePixels px = backend::SpriteRaster::Paint(sprite->recipe);
    const int w = px.width, h = px.height;
    // The four corner pixels must be fully clear, which a filled square would fail.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(px.At(x, y, 3), 0) << c.path << " corner " << x << ", " << y;
    EXPECT_GE(px.At(w / 2, h / 2, 3), c.centreAlphaAtLeast) << c.path;
    EXPECT_LE(px.At(w / 2, h / 2, 3), c.centreAlphaAtMost) << c.path;
    // Sampled in the middle column, three rows from the end. The bound of 150 lies above the 120
    // allowed at the ring's centre, so an evenly tinted disc cannot pass for a ring.
    EXPECT_GT(px.At(w / 2, h - 3, 3), 150) << c.path << ": no rim";
  }
}
