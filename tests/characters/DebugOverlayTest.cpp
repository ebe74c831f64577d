/*
 * Starts whole headless games, with and without the debug option, and checks that log lines and
 * the frame-time label appear only in the debug one. Text reaches the box over several frames, so
 * the debug test polls for it, while the label needs an interface pass made by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/ScreenMessageCtr.h"
#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UIText.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;

// False while the box or its text is missing, so it can be polled at any moment.
bool BoxShows(const std::string& line) {
  ScreenMessageCtr* box = ScreenMessageCtr::_instance;
  return box && box->uiTextshowMessage &&
         box->uiTextshowMessage->Text().find(line) != std::string::npos;
}

TEST(DebugOverlayTest, ADebugGameTypesItsLogLinesIntoTheScenesMessageBox) {
  GameOptions options;
  options.debug = true;
  HeadlessGame game(options);
  ASSERT_NE(ScreenMessageCtr::_instance, nullptr);
  EXPECT_TRUE(game.RunUntil([] { return BoxShows("Start PrintMessage"); }, 2.0));

  MyDebug::Log("解锁成功");
  EXPECT_TRUE(game.RunUntil([] { return BoxShows("解锁成功"); }, 2.0));

  engine::ImmediateGui& gui = game.Engine().GetUI().Gui();
  gui.Run();
  ASSERT_EQ(gui.LabelCount(), 1u);  // the frame-time read-out
  EXPECT_NE(gui.Labels()[0].text.find(" fps)"), std::string::npos);
}

TEST(DebugOverlayTest, AnOrdinaryGameKeepsTheBoxEmptyAndDrawsNoReadOut) {
  HeadlessGame game;
  ASSERT_NE(ScreenMessageCtr::_instance, nullptr);
  MyDebug::Log("解锁成功");
  game.RunSeconds(1.0);
  // An empty box holds six line breaks, not an empty string.
  EXPECT_EQ(ScreenMessageCtr::_instance->uiTextshowMessage->Text(), std::string(6, '\n'));
  engine::ImmediateGui& gui = game.Engine().GetUI().Gui();
  gui.Run();
  EXPECT_EQ(gui.LabelCount(), 0u);
}

}  // namespace
