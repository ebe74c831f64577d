// State switching, its animation switches and the slot counting of the character base, on a
// plain figure and on the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FigureGame.h"
#include "characters/Character.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using figures_test::FigureGame;

// Every animation parameter the tables below can name. The order matters, because On() reports in
// this order and the expected strings are compared with it whole. PlainFigure also registers each
// entry on its animator as a bool.
const std::vector<std::string> kParameters = {"Run",     "Push",        "PlayerRun", "Dig",
                                              "Embrace", "EmbraceIdle", "IsWorship"};

// The animation parameters that are on, in table order.
std::string On(const engine::Animator& animator) {
  // Names are joined by single spaces and nothing on gives "", which the tables expect for an idle
  // figure. A match on "Run" therefore also proves that the other six are off.
  std::string on;
  for (const std::string& p : kParameters)
    if (animator.GetBool(p)) on += (on.empty() ? "" : " ") + p;
  return on;
}

// The engine is a member, so it already exists when the constructor body creates the object. The
// animator and its parameters are added before Init, after which the figure's m_Animator must
// point at that animator.
class PlainFigure : public ::testing::Test {
 protected:
  PlainFigure() {
    engine::GameObject& object = engine::GameObject::Create("Figure");
    animator = &object.AddComponent<engine::Animator>();
    for (const std::string& p : kParameters) animator->AddBool(p);
    figure = &object.AddComponent<Character>();
    // The 2 is loadNum, the free slots that the counting test below starts from.
    figure->Init(CharacterData{3.0f, 2, 0.0f, {}}, 7, Character::kPathWalker);
  }
  engine::Engine engine{engine::EngineSetup{}};
  engine::Animator* animator = nullptr;
  Character* figure = nullptr;
};

TEST_F(PlainFigure, InitStoresIdentityAndFreesTheFigure) {
  EXPECT_EQ(figure->id, 7);
  EXPECT_EQ(figure->type, Character::kPathWalker);
  EXPECT_TRUE(figure->isMove);
  EXPECT_FALSE(figure->isPlay);
  EXPECT_EQ(figure->m_Animator, animator);
  EXPECT_EQ(figure->m_CharacterController, nullptr);  // this object has none
  EXPECT_EQ(figure->m_State, CharacterState::IDLE);
  EXPECT_FLOAT_EQ(figure->offset, 133.0f);
}

TEST_F(PlainFigure, SwitchesRunAndIdleAndIgnoresStatesItDoesNotKnow) {
  struct Step {
    CharacterState request;
    CharacterState state;
    std::string on;
  };
  // One figure runs through all the rows, so each request starts from the state the row before
  // left. DIG, asked for while running, must leave both the state and "Run" as they were.
  const Step steps[] = {
      {CharacterState::RUN, CharacterState::RUN, "Run"},
      {CharacterState::DIG, CharacterState::RUN, "Run"},
      {CharacterState::WORSHIP, CharacterState::RUN, "Run"},
      {CharacterState::IDLE, CharacterState::IDLE, ""},
      {CharacterState::ENDWORSHIP, CharacterState::IDLE, ""},
  };
  for (const Step& s : steps) {
    figure->ToggleState(s.request);
    EXPECT_EQ(figure->m_State, s.state) << static_cast<int>(s.request);
    EXPECT_EQ(On(*animator), s.on) << static_cast<int>(s.request);
  }
}

TEST_F(PlainFigure, RequestingTheCurrentStateTouchesNoParameter) {
  figure->ToggleState(CharacterState::RUN);
  // Switching the parameter off behind the figure's back makes a second write visible: if the
  // repeated RUN request set it again, it would read true below.
  animator->SetBool("Run", false);  // someone else's doing
  figure->ToggleState(CharacterState::RUN);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_EQ(figure->m_State, CharacterState::RUN);
}

TEST_F(PlainFigure, TakingThreeAndHandingOverOneLeavesTwoSlotsFewer) {
  // The count goes 2, 1, 0, -1 and then back to 0. It has to pass below zero: held at 0, it would
  // end at 1 after the hand-over.
  for (int i = 0; i < 3; ++i) figure->EquipmentProps();
  figure->UninstallProps();
  EXPECT_EQ(figure->m_CharacterData.loadNum, 2 - 2);
}

TEST(PlayerStates, DigRunAndIdleFollowTheirTable) {
  FigureGame g;
  PlayerCharacter& p = g.Player();
  const engine::Animator& animator = *p.m_Animator;
  struct Step {
    CharacterState request;
    CharacterState state;
    std::string on;
  };
  // The player's RUN switches "PlayerRun", not the "Run" of a plain figure. WORSHIP is ignored
  // while digging, and the second ENDDIG finds the player already idle and changes nothing.
  const Step steps[] = {
      {CharacterState::RUN, CharacterState::RUN, "PlayerRun"},
      {CharacterState::IDLE, CharacterState::IDLE, ""},
      {CharacterState::DIG, CharacterState::DIG, "Dig"},
      {CharacterState::WORSHIP, CharacterState::DIG, "Dig"},
      {CharacterState::ENDDIG, CharacterState::IDLE, ""},  // never stored: on to IDLE
      {CharacterState::ENDDIG, CharacterState::IDLE, ""},
  };
  for (const Step& s : steps) {
    p.ToggleState(s.request);
    EXPECT_EQ(p.m_State, s.state) << static_cast<int>(s.request);
    EXPECT_EQ(On(animator), s.on) << static_cast<int>(s.request);
  }
}

TEST(PlayerStates, OnTheBalanceCarRunningShowsNoRunningOnFoot) {
  FigureGame g;
  g.Player().EquipBalanceCar();
  // The stick press is only routed at the next frame start, so the state can be read only after
  // some time has run.
  g.Hold(0.0f);
  g.Seconds(0.5);
  EXPECT_EQ(g.Player().m_State, CharacterState::RUN);
  EXPECT_FALSE(g.Player().m_Animator->GetBool("PlayerRun"));
}

}  // namespace
