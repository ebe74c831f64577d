#include "core/GameData.h"

#include <cmath>
#include <string>

#include "core/FiniteFloats.h"
#include "core/GameManager.h"
#include "core/JSONTool.h"
#include "core/MyDebug.h"
#include "core/SaveBackups.h"
#include "core/SaveChecksum.h"
#include "core/SaveKeys.h"
#include "core/StatisticsStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SettingsStore.h"

namespace {

engine::SettingsStore& Store() { return engine::Engine::Current().Settings(); }

constexpr float kRestoredNoticeSeconds = 12.0f;

// A save, a check or a backup of the scene says a game was stored here, even when its data
// key is gone (a damaged key name): that is a damaged store, not a first start.
bool HasSaveTraces(SceneType scene) {
  return Store().HasKey(SaveKeys::Check(scene)) ||
         Store().HasKey(SaveKeys::Backup(scene, SaveBackups::kRecent));
}

// The play time after a save: what was stored plus the time since the save before.
float PlayTimeAfter(float stored, double sinceLastSave) {
  const float before = std::isfinite(stored) && stored > 0.0f ? stored : 0.0f;
  const float after = before + static_cast<float>(sinceLastSave > 0.0 ? sinceLastSave : 0.0);
  return std::isfinite(after) ? after : before;
}

}  // namespace

void GameData::InitInfo() {
  MyDebug::Log("开始初始化数据");
  const GameManager& gm = *GameManager::Instance;
  const SceneType scene = gm.sceneType;
  const bool device = gm.systemType == SystemType::ANDROID;

  // The desktop test system can ask for a new game; a device, or a desktop with nothing
  // stored, starts one when the scene has no record.
  if (!device && gm.OneGame) {
    StartNewGame(scene);
    return;
  }
  if (!Store().HasKey(SaveKeys::Data(scene)) && !HasSaveTraces(scene)) {
    StartNewGame(scene);
    if (!GameManager::Launch.storeProblem.empty())
      GameManager::Instance->NoticeSave("Save file damaged beyond reading: a new game has started",
                                        kRestoredNoticeSeconds);
    return;
  }
  oneGame = false;
  if (!LoadData() && !RestoreNewestBackup(scene)) {
    StartNewGame(scene);
    return;
  }
  // A player who quit before buying the first belt starts over, with the starting money laid
  // out again (the desktop as the device).
  if (!ConveyorBeltList[0]) {
    oneGame = true;
    OneGameInit();
    isWorldMap = false;
  }
}

void GameData::StartNewGame(SceneType scene) {
  oneGame = true;
  OneGameInit();
  isWorldMap = scene == SceneType::TWO;
}

void GameData::OneGameInit() {
  isPiggyBank = false;
  isWitchHat = false;
  isCarryAI = false;
  staffOffice = StaffOffice{};
  bossOffice = BossOffice{};
  staffOfficePrice.reset();
  bossOfficePrice.reset();
  currencyData = CurrencyData{};
  ConveyorBeltList.assign(kBeltCount, false);
  CemeteryList.assign(kCemeteryCount, false);
  CemeteryPrice.clear();
  ConveyorBeltPrice.clear();
  PropsPriceDic.clear();
  MoneyDic.clear();
  IncineratorList.clear();
  TaskDataList.clear();
  ScheduleList.assign(kScheduleCount, 0);
  CemeteryPrice[0] = UnlockData{0.0f};
  ConveyorBeltPrice[0] = UnlockData{0.0f};
  for (int k = 0; k < kCemeteryCount; ++k) MoneyDic[k] = 0;
}

bool GameData::LoadData() {
  std::string error;
  std::optional<GameData> stored = JSONTool::Load(error);
  const SceneType scene = GameManager::Instance->sceneType;
  if (!stored) {
    KeepUnreadableRecord(scene, error);
    return false;
  }
  TakeStored(std::move(*stored));
  MyDebug::Log("本地加载数据完成");
  GameManager::Instance->m_TaskName = Store().GetString(SaveKeys::TaskName(scene), "");
  return true;
}

void GameData::TakeStored(GameData&& stored) {
  const bool keepOneGame = oneGame;
  *this = std::move(stored);
  oneGame = keepOneGame;
  DropPadsOfBuiltOffices();
}

// An office pad stands only while the office is not built. A record with both (written by a
// version that saved in the middle of the purchase) would sell the office a second time: the
// pad goes.
void GameData::DropPadsOfBuiltOffices() {
  auto drop = [](const char* what) {
    MyDebug::Log(std::string("The saved game holds the pad of the built ") + what +
                 "; the pad is dropped.");
  };
  if (staffOffice.isStaffOffice && staffOfficePrice) {
    drop("staff office");
    staffOfficePrice.reset();
  }
  if (bossOffice.isBossOffice && bossOfficePrice) {
    drop("boss office");
    bossOfficePrice.reset();
  }
}

void GameData::KeepUnreadableRecord(SceneType scene, const std::string& error) {
  // The record is kept under a key of its own that nothing writes again, so that nothing the
  // player had is lost whatever replaces it.
  const std::string key = SaveKeys::Data(scene);
  if (!Store().HasKey(key)) {
    MyDebug::Log("The saved game under \"" + key + "\" is missing (" + error + ").");
    return;
  }
  const std::string copyKey = SaveBackups::KeepUnreadable(Store(), scene, Store().GetString(key));
  MyDebug::Log("The saved game under \"" + key + "\" cannot be read (" + error +
               "); a copy is kept under \"" + copyKey + "\".");
  Store().Flush();
}

bool GameData::RestoreNewestBackup(SceneType scene) {
  GameManager& gm = *GameManager::Instance;
  std::optional<SaveBackups::Backup> backup = SaveBackups::NewestIntact(Store(), scene);
  std::string error;
  std::optional<GameData> record =
      backup ? JSONTool::FromText(backup->record, error) : std::nullopt;
  if (!record) {
    MyDebug::Log("No intact backup of the saved game was found; a new game starts.");
    gm.NoticeSave("Saved game unreadable, no backup: a new game has started",
                  kRestoredNoticeSeconds);
    return false;
  }
  TakeStored(std::move(*record));
  gm.m_TaskName = Store().GetString(SaveKeys::TaskName(scene), "");
  // The store holds the restored game at once, so the next start does not meet the damage.
  Store().SetString(SaveKeys::Data(scene), backup->record);
  Store().SetString(SaveKeys::Check(scene), SaveChecksum::Of(backup->record));
  Store().Flush();
  MyDebug::Log("The saved game was restored from the backup \"" + backup->key + "\" of " +
               backup->savedAt + ".");
  gm.NoticeSave("Saved game damaged: restored the save of " + backup->savedAt,
                kRestoredNoticeSeconds);
  return true;
}

bool GameData::SaveData() {
  GameManager& gm = *GameManager::Instance;
  SaveRun& run = gm.saveRun;
  if (run.holds > 0) {
    run.heldBack = true;
    return true;
  }
  const SceneType scene = gm.sceneType;
  engine::Engine& e = engine::Engine::Current();
  const std::string& timeKey = SaveKeys::Time(scene);
  // Kept from save to save, like every text of a save: the game saves on every money event.
  static std::string previousSavedAt, savedAt;
  Store().CopyString(timeKey, previousSavedAt, "");
  e.GetClock().Now().WriteText(savedAt);
  Store().SetString(timeKey, savedAt);
  // The play time grows by the time since the save before, not since launch.
  const std::string& playKey = SaveKeys::GameTime(scene);
  const float previousPlay = Store().GetFloat(playKey, 0.0f);
  const double now = e.GetTime().SinceLaunch();
  const float playTime = PlayTimeAfter(previousPlay, now - run.lastSaveAt);
  run.lastSaveAt = now;
  Store().SetFloat(playKey, playTime);
  // The wallet as saved includes the money still flying to it (Wallet::InFlight); the live
  // wallet is restored exactly afterwards.
  float wallet = currencyData.gold;
  currencyData.gold = wallet + gm.GetWallet().InFlight();
  KeepFiniteFloats(scene);
  if (!std::isfinite(wallet)) wallet = currencyData.gold - gm.GetWallet().InFlight();
  const JSONTool::Saved saved = JSONTool::Save(*this);
  SaveBackups::KeepOnSave(Store(), scene, saved.text, saved.checksum.View(), savedAt, previousPlay,
                          playTime, previousSavedAt);
  StatisticsStore::Write(Store(), scene, gm.Statistics().Counts());
  currencyData.gold = wallet;
  const bool written = Store().Flush();
  gm.SaveFinished(written);
  return written;
}

void GameData::KeepFiniteFloats(SceneType scene) {
  if (FiniteFloats::AllFinite(*this)) return;
  std::string error;
  std::optional<GameData> last =
      JSONTool::FromText(Store().GetString(SaveKeys::Data(scene), ""), error);
  FiniteFloats::KeepLastFinite(*this, last ? &*last : nullptr);
}

GameData::SaveHold::SaveHold(GameData& data) : data_(data) {
  ++GameManager::Instance->saveRun.holds;
}

GameData::SaveHold::~SaveHold() {
  SaveRun& run = GameManager::Instance->saveRun;
  if (--run.holds > 0 || !run.heldBack) return;
  run.heldBack = false;
  data_.SaveData();
}
