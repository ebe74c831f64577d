/*
 * Drives delayed calls and the debug log on a headless game that the tests step frame by frame. A
 * callback given to Tools::SetTiming waits for a later frame, so a test registers it, steps, then
 * reads a captured local. Logged lines reach the engine log either way, while the game manager's
 * IsDebug decides whether the screen sink gets them too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/Tools.h"
#include "platform/engine/Engine.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::HeadlessGame;

TEST(SetTiming, NeverRunsInsideTheCallEvenForZero) {
  HeadlessGame game;
  game.Frames(1);
  int ran = 0;
  Tools::SetTiming(0.0f, [&] { ++ran; });
  Tools::SetTiming(-1.0f, [&] { ++ran; });
  EXPECT_EQ(ran, 0);
  game.Frames(1);
  EXPECT_EQ(ran, 2);
}

TEST(SetTiming, RunsOnTheFirstUpdateAtOrAfterTheDueTimeInGameTime) {
  HeadlessGame game;
  game.Frames(1);
  double ranAt = -1;
  const double start = game.Engine().GetTime().GameTime();
  Tools::SetTiming(0.5f, [&] { ranAt = game.Engine().GetTime().GameTime(); });
  game.Engine().GetTime().SetTimeScale(2.0f);  // follows the time scale
  game.RunSeconds(0.3);
  EXPECT_LT(ranAt, 0);
  game.RunSeconds(0.3);
  EXPECT_GE(ranAt - start, 0.5 - 1e-6);
  // At time scale 2 one frame covers 2 * kFrame of game time, so the callback may be up to two
  // such frames late.
  EXPECT_LT(ranAt - start, 0.5 + 2 * HeadlessGame::kFrame * 2 + 1e-6);
}

TEST(SetTiming, ADelayPendingAtASceneSwitchNeverRuns) {
  HeadlessGame game;
  game.Frames(1);
  bool ran = false;
  Tools::SetTiming(0.1f, [&] { ran = true; });
  game.Engine().LoadScene("NewGameScene");
  game.RunSeconds(1.0);
  EXPECT_FALSE(ran);
}

TEST(MyDebugLog, ReachesTheScreenOnlyWhileDebugIsOn) {
  HeadlessGame game;
  std::vector<std::string> onScreen;
  MyDebug::SetScreenSink([&](const std::string& line) { onScreen.push_back(line); });
  game.Manager().IsDebug = false;
  MyDebug::Log("一行");
  game.Manager().IsDebug = true;
  MyDebug::Log("两行");
  // The sink holds a reference to the local onScreen, so it is emptied before that vector goes
  // away.
  MyDebug::SetScreenSink({});
  EXPECT_EQ(onScreen, (std::vector<std::string>{"两行"}));
  EXPECT_TRUE(game.Engine().Log().Contains("一行"));
  EXPECT_TRUE(game.Engine().Log().Contains("两行"));
}

}  // namespace
