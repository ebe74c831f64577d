// The autoplay bot on a new game, on the real level, assets, store and navigation mesh, with
// the stand-in ad network: in its first minutes it builds belt 0 and plot 0, claims a
// mission and earns more each minute than at the start; told that ads never fill, it watches
// none and names the pads only an ad builds.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplay.h"
#include "app/StoreAccess.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsStore.h"
#include "support/HeadlessGame.h"
#include "support/RunProgram.h"
#include "support/StoredGame.h"
#include "support/TempDir.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;

// Game minutes of the long run (about 20 s under the sanitizers).
constexpr int kMinutes = 10;

struct BotGame {
  explicit BotGame(sdk::AdFill fill, const std::string& dataDir = "")
      : game(GameOptions{.scene = SceneType::ONE,
                         .newGame = dataDir.empty(),
                         .device = true,
                         .dataDir = dataDir,
                         .adFill = fill}),
        bot({.ads = fill == sdk::AdFill::Fill,
             .adsName = fill == sdk::AdFill::Fill ? "fill" : "nofill",
             .answerAd = [this](std::string_view a) { return game.Services().AnswerAd(a); }}) {}

  void Play(double seconds) {
    const double end = game.Engine().GetTime().GameTime() + seconds;
    while (game.Engine().GetTime().GameTime() < end && !bot.Done()) {
      bot.BeforeFrame(game.Engine());
      game.Frames(1);
    }
  }

  HeadlessGame game;
  app::Autoplay bot;
};

float Income(const app::AutoplayReport& report, std::size_t from, std::size_t to) {
  float sum = 0.0f;
  for (std::size_t m = from; m < to && m < report.Minutes().size(); ++m)
    sum += report.Minutes()[m].income;
  return sum;
}

TEST(AutoplayPlay, BuildsTheFirstBeltAndPlotClaimsAMissionAndEarnsMoreAsItGoes) {
  BotGame play(sdk::AdFill::Fill);
  play.Play(kMinutes * 60.0);
  play.bot.End(play.game.Engine());
  const app::AutoplayReport& report = play.bot.Report();

  for (const char* first : {"ONE: belt 0", "ONE: plot 0"}) {
    const double at = report.MilestoneTime(first);
    EXPECT_GE(at, 0.0) << first << " never built";
    EXPECT_LE(at, 120.0) << first << " only after two minutes";
  }
  const GameData& record = play.game.Manager().Record();
  EXPECT_TRUE(record.ConveyorBeltList[0]);
  EXPECT_TRUE(record.CemeteryList[0]);
  EXPECT_GE(report.MissionsClaimed(), 1);
  EXPECT_GE(report.MilestoneTime("first mission claimed"), 0.0);
  ASSERT_GE(report.Minutes().size(), static_cast<std::size_t>(kMinutes));
  EXPECT_GT(Income(report, kMinutes - 1, kMinutes), Income(report, 0, 1))
      << "the last minute earns more than the first";
  EXPECT_TRUE(report.Stalls().empty()) << "a stretch without earning or buying anything";
}

TEST(AutoplayPlay, WithoutAdsNoBoostIsTakenAndTheAdPaidPadsAreLeft) {
  BotGame play(sdk::AdFill::NoFill);
  play.Play(3 * 60.0);
  play.bot.End(play.game.Engine());
  const app::AutoplayReport& report = play.bot.Report();
  EXPECT_GE(report.MilestoneTime("ONE: plot 0"), 0.0);
  for (const auto& p : report.Purchases()) EXPECT_FALSE(p.byAd) << p.name;
  GameManager& gm = play.game.Manager();
  EXPECT_FALSE(gm.Record().isWitchHat);
  EXPECT_FALSE(gm.isCoffinBuff);
  EXPECT_TRUE(play.game.Manager().Record().CemeteryList[0]);
}

// Scene ONE with everything built, every level at the top, every mission chain claimed to its
// end and the world map bought.
GameData FinishedSceneOne() {
  GameData record = testing_support::PlayedRecord();
  record.ConveyorBeltList.assign(GameData::kBeltCount, true);
  record.CemeteryList.assign(GameData::kCemeteryCount, true);
  record.IncineratorList = {{true, {}}, {true, {}}};
  record.isPiggyBank = true;
  record.isWorldMap = true;
  auto& staff = record.staffOffice;
  auto& boss = record.bossOffice;
  staff.isStaffOffice = boss.isBossOffice = true;
  staff.aISpeedLv = staff.aILoadLv = staff.aICargoLv = 5;
  boss.playerSpeedLv = boss.playerLoadLv = boss.playerGoldLv = 5;
  record.TaskDataList.clear();
  for (int chain = 0; chain < 6; ++chain) {
    TaskData::Task last;
    last.TaskID = chain;
    last.TargetTaskID = -1;
    last.TaskState = TaskState::COMPLETED;
    record.TaskDataList.push_back(last);
  }
  return record;
}

TEST(AutoplayPlay, AfterTimeAwayTheBotTakesTheOfflineRewardPanelAwayAndPlaysOn) {
  testing_support::TempDir dir;
  GameData record = testing_support::PlayedRecord();
  record.ConveyorBeltList[0] = true;  // a game that has begun: it is carried on, not restarted
  testing_support::StoreRecord(dir.Str(), SceneType::ONE, record);
  {
    auto store = app::OpenSettingsStore(dir.Str()).store;
    store->SetString("Time", "2026-12-22 07:00:00");  // two hours before the game's clock
    store->Flush();
  }
  BotGame play(sdk::AdFill::Fill, dir.Str());
  play.game.Frames(1);
  const engine::GameObject* panel = UIManager::Instance->m_Panel_Game->BalancePanel;
  ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << "the offline reward was not shown";
  play.Play(5.0);
  EXPECT_FALSE(panel->ActiveInHierarchy());
}

TEST(AutoplayPlay, AFinishedSceneOneTakesTheBotToSceneTwoWhereItStartsAgain) {
  testing_support::TempDir dir;
  testing_support::StoreRecord(dir.Str(), SceneType::ONE, FinishedSceneOne());
  BotGame play(sdk::AdFill::Fill, dir.Str());
  play.Play(150.0);
  play.bot.End(play.game.Engine());
  const app::AutoplayReport& report = play.bot.Report();
  EXPECT_GE(report.MilestoneTime("scene ONE finished"), 0.0);
  const double two = report.MilestoneTime("scene TWO started");
  ASSERT_GE(two, 0.0);
  EXPECT_LE(two, 10.0);
  EXPECT_EQ(play.game.Manager().sceneType, SceneType::TWO);
  EXPECT_GE(report.MilestoneTime("TWO: belt 0"), two);
  EXPECT_TRUE(play.game.Manager().Record().ConveyorBeltList[0]);
}

// The run's summary names the scene the run ended in, whose record its wallet and buildings
// are, not the one it started in.
TEST(AutoplayPlay, TheSummaryOfARunThatMovedToSceneTwoSpeaksOfSceneTwo) {
  testing_support::TempDir dir;
  testing_support::StoreRecord(dir.Str(), SceneType::ONE, FinishedSceneOne());
  const testing_support::ProgramResult r = testing_support::RunProgram(
      testing_support::GameBinary(),
      {"--autoplay", "--headless", "--data-dir", dir.Str(), "--seconds", "15", "--summary"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("s of game time in scene TWO.\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("14 of 14 cemeteries"), std::string::npos) << r.out;
}

}  // namespace
