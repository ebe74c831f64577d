/*
 * Checks the game manager's life from start-up through saving to its timers. Tests prepare a
 * settings store in a temporary directory, start a headless game on it, advance it by frames or
 * seconds, and read the manager's record or the store. The record is loaded while the game is
 * being constructed, so stored data must be in place before that. Restart tests open a second game
 * on the same directory once the first has ended.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "app/StoreAccess.h"
#include "core/GameManager.h"
#include "core/JSONTool.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SettingsStore.h"
#include "support/ChildProcess.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::GameOptions;
using testing_support::HeadlessGame;
using testing_support::TempDir;

// Stores a record under the scene's data key before a game starts.
void StoreRecord(const std::string& dataDir, const std::string& key, GameData record) {
  // No game exists yet at this point, so the codec that ToText needs is installed here. The flush
  // puts the record on disk for the game that opens the directory next.
  backend::InstallJsonCodec();
  auto store = app::OpenSettingsStore(dataDir).store;
  store->SetString(key, JSONTool::ToText(record));
  store->Flush();
}

// Gold of 777 and an open world map are marks a new game would not show, so a test can tell a
// loaded record from a fresh one. The first belt is the switch that decides between them on a
// device.
GameData BuiltRecord(bool firstBeltBuilt) {
  GameData record;
  record.OneGameInit();
  record.ConveyorBeltList[0] = firstBeltBuilt;
  record.currencyData.gold = 777.0f;
  record.isWorldMap = true;
  return record;
}

TEST(GameManagerStartUp, GoesFromLoadingToInGameBeforeTheFirstFrameEnds) {
  HeadlessGame game;
  EXPECT_EQ(game.Manager().M_GameState(), GameState::ININIT);  // the load is synchronous
  game.Frames(1);
  EXPECT_EQ(game.Manager().M_GameState(), GameState::INGAME);
  EXPECT_NE(game.Manager().HearseManagerObject(), nullptr);
  EXPECT_EQ(game.Manager().HearseManagerObject()->Path(), "GameManager/HearseManager");
  EXPECT_EQ(game.Manager().CemeteryManagerObject()->Path(), "GameManager/CemeteryManager");
}

TEST(GameManagerStartUp, OnlyANewGameOfSceneOneWaitsForItsFirstHearse) {
  struct Case {
    SceneType scene;
    bool newGame;
    bool timer;
  };
  // Covers the four combinations of scene and new game; the hearse timer is missing in just one. A
  // continued game needs a record under its scene's own key, "data" for ONE and "Newdata" for TWO.
  for (Case c : {Case{SceneType::ONE, true, false}, Case{SceneType::TWO, true, true},
                 Case{SceneType::ONE, false, true}, Case{SceneType::TWO, false, true}}) {
    TempDir dir;
    if (!c.newGame)
      StoreRecord(dir.Str(), c.scene == SceneType::TWO ? "Newdata" : "data", BuiltRecord(true));
    GameOptions options;
    options.scene = c.scene;
    options.newGame = c.newGame;
    options.dataDir = dir.Str();
    HeadlessGame game(options);
    game.Frames(1);
    EXPECT_EQ(game.Manager().IsInvoking("CreateHearse"), c.timer)
        << "scene " << static_cast<int>(c.scene) << " new " << c.newGame;
  }
}

TEST(GameManagerStartUp, TheDevicePathStartsOverUntilTheFirstBeltIsBuilt) {
  struct Case {
    const char* what;
    SceneType scene;
    // Three states matter: nothing stored, stored with the belt unbuilt, and stored with it built.
    // A plain bool could not tell the first two apart.
    std::optional<bool> storedFirstBelt;  // none: nothing stored
    bool newGame;
    bool worldMap;
  };
  // In scene TWO the first two states differ: with nothing stored the world map is open, but after
  // an early quit it is closed. The stored record had it open, so the new game does not inherit
  // that value.
  const Case cases[] = {
      {"first start, scene ONE", SceneType::ONE, std::nullopt, true, false},
      {"first start, scene TWO", SceneType::TWO, std::nullopt, true, true},
      {"quit before the first belt, ONE", SceneType::ONE, false, true, false},
      {"quit before the first belt, TWO", SceneType::TWO, false, true, false},
      {"first belt built", SceneType::ONE, true, false, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string key = c.scene == SceneType::TWO ? "Newdata" : "data";
    if (c.storedFirstBelt) StoreRecord(dir.Str(), key, BuiltRecord(*c.storedFirstBelt));
    GameOptions options;
    options.scene = c.scene;
    options.device = true;
    options.newGame = true;  // the desktop switch means nothing on a device
    options.dataDir = dir.Str();
    HeadlessGame game(options);
    const GameData& record = game.Manager().Record();
    EXPECT_EQ(record.oneGame, c.newGame) << c.what;
    EXPECT_EQ(record.isWorldMap, c.worldMap) << c.what;
    // The stored gold is 777 in each case that stores a record, so 0 shows that the record was
    // replaced and not merely flagged as new.
    EXPECT_EQ(record.currencyData.gold, c.newGame ? 0.0f : 777.0f) << c.what;
  }
}

// The play time grows by the time since the save before: ten hours of saves on every money
// event must add up to ten hours, not to the time since launch once per save.
TEST(GameManagerSaving, EverySaveAddsTheTimeSinceTheSaveBeforeToThePlayTime) {
  HeadlessGame game;
  game.RunSeconds(2.0);
  // Pausing is what triggers a save here. The three saves add about 2, 0 and 1 seconds, giving 3;
  // adding the time since launch at each save would give 2 + 2 + 3 = 7.
  game.Engine().SetPaused(true);
  const float first = game.Store().GetFloat("GameTime");
  EXPECT_NEAR(first, game.Engine().GetTime().SinceLaunch(), 1e-3);
  game.Engine().SetPaused(true);
  EXPECT_NEAR(game.Store().GetFloat("GameTime"), first, 1e-3) << "a second save at once";
  game.RunSeconds(1.0);
  game.Engine().SetPaused(true);
  EXPECT_NEAR(game.Store().GetFloat("GameTime"), game.Engine().GetTime().SinceLaunch(), 1e-3);
  // The stored clock time is three seconds past nine, in step with the 2 + 1 seconds of game time
  // that were run.
  EXPECT_EQ(game.Store().GetString("Time"), "2026-12-22 09:00:03");
  EXPECT_TRUE(game.Store().HasKey("data"));
}

TEST(GameManagerSaving, AStoredRecordComesBackWithEveryMemberButOneGame) {
  TempDir dir;
  // Lives outside the block because the first game must be gone before the second opens the same
  // directory, and its record goes with it.
  GameData saved;
  {
    GameOptions options;
    options.dataDir = dir.Str();
    HeadlessGame game(options);
    GameData& record = game.Manager().Record();
    record.currencyData.gold = 42.5f;
    record.ConveyorBeltList[0] = true;  // a game quit before its first belt starts over
    record.CemeteryList[3] = true;
    record.MoneyDic[100] = 4;
    record.bossOfficePrice = GameData::UnlockData{20.0f};
    game.Frames(1);
    game.Quit();
    // Copied after Quit, so changes made to the record while quitting are part of the comparison.
    saved = record;
  }
  GameOptions options;
  options.dataDir = dir.Str();
  options.newGame = false;
  HeadlessGame again(options);
  GameData loaded = again.Manager().Record();
  EXPECT_TRUE(saved.oneGame);
  EXPECT_FALSE(loaded.oneGame);
  // The flag is true in the new game and false once loaded, as checked above. Levelling it lets
  // the whole-record comparison cover the other members, including ones added later.
  loaded.oneGame = saved.oneGame;
  EXPECT_EQ(loaded, saved);
}

TEST(GameManagerSaving, AnUnreadableRecordIsKeptAsideAndANewGameStarts) {
  TempDir dir;
  {
    auto store = app::OpenSettingsStore(dir.Str()).store;
    // The outer object is never closed, so the text cannot be parsed. It says oneGame is false, so
    // the true found later can only come from a newly started record.
    store->SetString("data", "{\"oneGame\":false,\"currencyData\":{\"gold\":\"lots\"}");
    store->Flush();
  }
  GameOptions options;
  options.dataDir = dir.Str();
  options.newGame = false;
  HeadlessGame game(options);
  EXPECT_TRUE(game.Manager().Record().oneGame);
  // The refused text must survive character for character under its own key, since the new game's
  // saves go to "data" and would overwrite it there.
  EXPECT_EQ(game.Store().GetString("data.unreadable"),
            "{\"oneGame\":false,\"currencyData\":{\"gold\":\"lots\"}");
  bool reported = false;
  for (const auto& line : game.Engine().Log().Lines())
    reported = reported || line.find("data.unreadable") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(GameManagerSaving, ARecordSavedJustBeforeAKillIsCompleteAtTheNextStart) {
  TempDir dir;
  // The game runs in a child process so that it can really be killed while the parent lives on to
  // inspect the directory.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      GameOptions options;
      options.dataDir = dir.Str();
      HeadlessGame game(options);
      game.Manager().Record().currencyData.gold = 512.0f;
      game.Manager().Record().ConveyorBeltList[0] = true;  // a game that is kept
      game.Frames(2);
      game.Engine().SetPaused(true);  // saves
      // SIGKILL cannot be caught, so no destructor or quit handling runs. What the parent finds on
      // disk must have been written by the pause just before.
      raise(SIGKILL);
    }
    // Reached only if the kill did not happen. _exit skips the test runner's own exit work in the
    // child, and the normal exit status makes the parent's signal check fail.
    _exit(1);
  }
  const int status = testing_support::AwaitForkedChild(child, std::chrono::seconds(60),
                                                       "the forked game that saves and is killed");
  // Stops here if the child ended in another way, because the record on disk would then prove
  // nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  GameOptions options;
  options.dataDir = dir.Str();
  options.newGame = false;
  HeadlessGame game(options);
  EXPECT_FALSE(game.Manager().Record().oneGame);
  EXPECT_EQ(game.Manager().Record().currencyData.gold, 512.0f);
}

TEST(GameManagerTimers, TheCoffinBoostEndsOnTheFirstFrameAfterItsTime) {
  HeadlessGame game;
  game.Frames(1);
  GameManager& gm = game.Manager();
  gm.EquipCoffinBuff();
  EXPECT_FLOAT_EQ(gm.m_CoffinBuffTime, 180.0f);
  // Stops 0.1 seconds short of the full 180, then runs on until the time is used up, so the next
  // checks fall on the exact frame where that happens.
  game.RunSeconds(179.9);
  EXPECT_TRUE(gm.isCoffinBuff);
  EXPECT_TRUE(game.RunUntil([&] { return gm.m_CoffinBuffTime <= 0.0f; }, 1.0));
  EXPECT_TRUE(gm.isCoffinBuff);  // still on in the frame the time runs out
  game.Frames(1);
  EXPECT_FALSE(gm.isCoffinBuff);
  // An exact zero is expected, so whatever the last frame took beyond the remaining time must not
  // stay behind as a negative value.
  EXPECT_EQ(gm.m_CoffinBuffTime, 0.0f);
  gm.EquipCoffinBuff();
  // Ending the boost by hand clears the flag at once, without waiting for a frame.
  gm.UnloadCoffinBuff();
  EXPECT_FALSE(gm.isCoffinBuff);
}

TEST(GameManagerTimers, WholeMinutesBetweenTwoTimesDropTheSign) {
  using engine::LocalDateTime;
  struct Case {
    LocalDateTime start, end;
    int minutes;
  };
  // Seconds are cut off, not rounded: 59 seconds give 0 and 1:59:59 gives 119. The order of the
  // two times does not matter, so an hour backwards is 60. The last case crosses a year's end,
  // where 60 minutes and 30 seconds give 60.
  const Case cases[] = {
      {{2026, 12, 22, 9, 0, 0}, {2026, 12, 22, 9, 0, 59}, 0},
      {{2026, 12, 22, 9, 0, 0}, {2026, 12, 22, 9, 1, 0}, 1},
      {{2026, 12, 22, 9, 0, 0}, {2026, 12, 22, 10, 59, 59}, 119},
      {{2026, 12, 22, 10, 0, 0}, {2026, 12, 22, 9, 0, 0}, 60},  // a clock set back
      {{2026, 12, 31, 23, 30, 0}, {2027, 1, 1, 0, 30, 30}, 60},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::GetSubMinutes(c.start, c.end), c.minutes)
        << c.start.ToText() << " -> " << c.end.ToText();
}

}  // namespace
