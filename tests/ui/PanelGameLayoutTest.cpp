/*
 * Measures where the main panel's parts land on the screen, and which of them start hidden, in a
 * running headless game. Each test builds its own game and runs a frame before it looks at the
 * panel. Positions come from ScreenRectOf, which finds an object by path and refreshes the UI
 * before reading, in pixels with y growing upwards. A rect is a copy, so after a change of screen
 * size it has to be read again.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIRect.h"
#include "platform/engine/UISystem.h"
#include "support/HeadlessGame.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::HeadlessGame;

// A wrong path fails the test through EXPECT_NE but doesn't stop it; the empty rect returned then
// keeps the caller from dereferencing null.
engine::Rect ScreenRectOf(const char* path) {
  engine::GameObject* object = engine::UI::Find(path);
  EXPECT_NE(object, nullptr) << path;
  if (!object) return {};
  // The refresh comes before the read so that the rect reflects the current screen size and not an
  // earlier layout.
  engine::Engine::Current().GetUI().Refresh();
  return object->GetComponent<engine::UIRect>()->ScreenRect();
}

TEST(PanelGameLayout, APortraitHudWithTheWalletOnTopAndTheStickAreaOverTheWholeScreen) {
  HeadlessGame game;
  game.Frames(1);
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());

  engine::Rect stick = ScreenRectOf("Panel_Game/FloatingJoystick");
  EXPECT_FLOAT_EQ(stick.width, w);
  EXPECT_FLOAT_EQ(stick.height, h);

  engine::Rect wallet = ScreenRectOf("Panel_Game/TopBar");
  EXPECT_NEAR(wallet.x + wallet.width / 2, w / 2, 1.0f);
  // The bar's lower edge has to lie in the top 15% of the screen: above 816 on a height of 960.
  EXPECT_GT(wallet.y, h * 0.85f);
  EXPECT_LE(wallet.y + wallet.height, h);

  // The stick the scenario and the player press is the main panel's.
  EXPECT_EQ(engine::Engine::Current().GetInput().Joystick(),
            UIManager::Instance->m_Panel_Game->floatingJoystick);
}

// On a landscape window the wallet bar moves to the top-left corner, where it no longer
// covers the middle of the view: the first pad (belt 0, ahead of the player) stays in sight.
// Back in portrait it is centred again.
TEST(PanelGameLayout, InLandscapeTheWalletSitsInTheCornerAndLeavesTheFirstPadInSight) {
  HeadlessGame game;
  game.Frames(1);
  engine::Screen::SetSize(1280, 720);
  game.Frames(2);
  engine::Rect wallet = ScreenRectOf("Panel_Game/TopBar");
  EXPECT_NEAR(wallet.x, 20.0f, 1.0f);  // 30 canvas units at 2/3 pixel each
  // The top margin matches the left one: 720 - 20 = 700.
  EXPECT_NEAR(wallet.YMax(), 700.0f, 1.0f);

  Unlock* firstPad = nullptr;
  // Pads of all kinds share this dictionary and otherId counts within a kind, so plot 0 would
  // match as well if the kind weren't compared.
  for (auto& [id, pad] : GameManager::Instance->UnlockDictionary)
    if (pad->eventType == EventType::CONVEYORBELT && pad->otherId == 0) firstPad = pad;
  ASSERT_TRUE(firstPad) << "no pad for belt 0 in a new game";
  const engine::Vector3 at =
      engine::Camera::Main()->WorldToScreenPoint(firstPad->transform().Position());
  EXPECT_GT(at.y, 0.0f);
  EXPECT_LT(at.y, 720.0f) << "the first pad is off the screen";
  EXPECT_FALSE(wallet.Contains({at.x, at.y}))
      << "the wallet covers the first pad at " << at.x << ", " << at.y;

  // Half of the 540 pixel width gives the 270 expected for the centre below.
  engine::Screen::SetSize(540, 960);
  game.Frames(1);
  wallet = ScreenRectOf("Panel_Game/TopBar");
  EXPECT_NEAR(wallet.x + wallet.width / 2, 270.0f, 1.0f);
}

TEST(PanelGameLayout, EveryPartOfThePanelIsBoundAndTheDialogsStartHidden) {
  HeadlessGame game;
  game.Frames(1);
  const Panel_Game& p = *UIManager::Instance->m_Panel_Game;
  // The fields have different pointer types; casting them to const void* lets one list hold them
  // all.
  for (const void* field :
       {static_cast<const void*>(p.floatingJoystick), static_cast<const void*>(p.gold_Text),
        static_cast<const void*>(p.panel_Gold_Text), static_cast<const void*>(p.Image_Transform),
        static_cast<const void*>(p.m_Button_0), static_cast<const void*>(p.m_Button_1),
        static_cast<const void*>(p.m_Unlock), static_cast<const void*>(p.Task_Transform),
        static_cast<const void*>(p.TaskButton_Transform)})
    EXPECT_NE(field, nullptr);
  for (const engine::GameObject* hidden :
       {p.BalancePanel, p.m_BalanceCarUI, p.m_CoffinBuffUI, p.m_WitchHatUI, p.m_WorldButton,
        p.PanelBossOffice, p.PanelStaffOffice, p.m_WorldMap}) {
    // ASSERT ends the test on a null entry, since the next line dereferences it.
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Path();
  }
  const engine::GameObject* taskList = p.gameObject().FindChild("TaskListPanel");
  ASSERT_NE(taskList, nullptr);
  EXPECT_FALSE(taskList->ActiveSelf());
}

}  // namespace
