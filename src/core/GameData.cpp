#include "core/GameData.h"

#include <string>

#include "core/GameManager.h"
#include "core/JSONTool.h"
#include "core/MyDebug.h"
#include "core/SaveKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SettingsStore.h"

namespace {

engine::SettingsStore& Store() { return engine::Engine::Current().Settings(); }

}  // namespace

void GameData::InitInfo() {
  MyDebug::Log("开始初始化数据");
  const GameManager& gm = *GameManager::Instance;
  const SceneType scene = gm.sceneType;
  const bool device = gm.systemType == SystemType::ANDROID;

  // The desktop test system can ask for a new game; a device, or a desktop with nothing
  // stored, starts one when the scene has no record.
  if ((!device && gm.OneGame) || !Store().HasKey(SaveKeys::Data(scene))) {
    StartNewGame(scene);
    return;
  }
  oneGame = false;
  if (!LoadData()) {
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
  const bool keepOneGame = oneGame;
  *this = std::move(*stored);
  oneGame = keepOneGame;
  MyDebug::Log("本地加载数据完成");
  GameManager::Instance->m_TaskName = Store().GetString(SaveKeys::TaskName(scene), "");
  return true;
}

void GameData::KeepUnreadableRecord(SceneType scene, const std::string& error) {
  // The record is kept under its own key so that nothing the player had is lost; the new game
  // that follows overwrites the data key at its first save.
  const std::string key = SaveKeys::Data(scene);
  const std::string copyKey = SaveKeys::BrokenCopy(scene);
  MyDebug::Log("The saved game under \"" + key + "\" cannot be read (" + error +
               "); a copy is kept under \"" + copyKey + "\" and a new game starts.");
  Store().SetString(copyKey, Store().GetString(key, ""));
  Store().Flush();
}

void GameData::SaveData() {
  const SceneType scene = GameManager::Instance->sceneType;
  engine::Engine& e = engine::Engine::Current();
  Store().SetString(SaveKeys::Time(scene), e.GetClock().Now().ToText());
  const std::string playKey = SaveKeys::GameTime(scene);
  Store().SetFloat(playKey,
                   Store().GetFloat(playKey, 0.0f) + static_cast<float>(e.GetTime().SinceLaunch()));
  // The wallet as saved includes the piles still flying to it (see goldOnTheWay); the live
  // wallet is restored exactly afterwards.
  const float wallet = currencyData.gold;
  currencyData.gold = wallet + GameManager::Instance->goldOnTheWay;
  JSONTool::Save(*this);
  currencyData.gold = wallet;
}
