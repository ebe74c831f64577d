#include "core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CharacterManager.h"
#include "core/AssetsPool.h"
#include "core/DataManager.h"
#include "core/GameFactory.h"
#include "core/GameTick.h"
#include "core/MyDebug.h"
#include "core/PointManager.h"
#include "core/Tools.h"
#include "economy/TaskBase.h"
#include "economy/TaskManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Navigation.h"
#include "props/ConveyorBelt.h"
#include "props/GravePit.h"
#include "props/Hearse.h"
#include "props/Incinerator.h"
#include "services/AdvertisingManager.h"
#include "ui/UIManager.h"

GameManager::GameManager() {
  DefineOperation("CreateHearse", [this] { CreateHearse(); });
}

GameManager::~GameManager() = default;

void GameManager::Reflect(engine::FieldVisitor& v) {
  v("systemType", systemType);
  v("sceneType", sceneType);
  v("OneGame", OneGame);
  v("IsDebug", IsDebug);
  v("frameNumber", frameNumber);
  v("staffOfficeObj", staffOfficeObj);
  v("bossOfficeObj", bossOfficeObj);
  v("randomNum", randomNum);
}

void GameManager::Awake() {
  if (Launch.systemType) systemType = *Launch.systemType;
  OneGame = OneGame || Launch.oneGame;
  IsDebug = IsDebug || Launch.debug;

  Instance = this;
  index = 0;
  unlockID = 0;
  m_GameState = GameState::LOADING;

  saveRun = SaveRun{};
  saveRun.lastSaveAt = engine::Time::SinceLaunch();
  m_GameData = GameData{};
  m_GameData.InitInfo();
  LoadStatistics();

  DataManager = std::make_unique<::DataManager>();
  DataManager->Init();

  engine::Time::SetTargetFrameRate(frameNumber);

  MyDebug::Log("开始初始化加载资源");
  GameFactory::Instance().InitAssets([this] {
    MyDebug::Log("资源加载完毕，可以初始化");
    m_GameState = GameState::ININIT;
  });
}

void GameManager::Start() { StartRoutine(InitHit()); }

void GameManager::OnDestroy() {
  // The scene's pooled objects go away with it, and so does whoever waits for an ad.
  AssetsPool::Instance().RemovePool();
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->ForgetPendingAnswers();
  if (Instance == this) Instance = nullptr;
}

engine::Routine GameManager::InitHit() {
  if (m_GameState == GameState::ININIT) {
    InitGame();
    co_return;
  }
  MyDebug::Log("资源还没加载完成，就开始了初始化,需要重新初始化");
  co_await engine::WaitForSeconds(0.5f);
  StartRoutine(InitHit());
}

void GameManager::InitGame() {
  Init();
  if (UIManager::Instance) UIManager::Instance->Init();
  if (CharacterManager::Instance) CharacterManager::Instance->Init();
  if (TaskManager::Instance) TaskManager::Instance->Init();
  StartGame();
}

void GameManager::Init() {
  engine::Transform* self = &transform();
  hearseManager = &engine::GameObject::Create("HearseManager", self);
  conveyorBeltManager = &engine::GameObject::Create("ConveyorBeltManager", self);
  cemeteryManager = &engine::GameObject::Create("CemeteryManager", self);
  // One grass patch per cemetery slot; building the plot hides it.
  if (PointManager::Instance) {
    for (engine::Transform* anchor : PointManager::Instance->m_TombstonePos) {
      engine::GameObject& grass = GameFactory::Instance().CreateCharacter("Grass");
      if (anchor) grass.transform().SetPosition(anchor->Position());
      GrassList.push_back(&grass);
    }
  }
}

void GameManager::StartGame() {
  MyDebug::Log("开始加载游戏");
  m_GameState = GameState::INGAME;

  const bool newGame = m_GameData.oneGame;
  if (newGame) {
    NewbieGuide();
  } else {
    OfflineRewards();
  }
  // A new game in scene ONE gets its first hearse from the tutorial instead of the timer.
  if (!(newGame && sceneType == SceneType::ONE)) {
    UpdateCreateHearseTime();
    if (DataManager->Catalogue(Area::CEMETERY).ChooseTask(1)) {
      if (TaskManager::Instance) TaskManager::Instance->InitOffice();
    }
  }

  // What stands is built before the saved pads re-open: a pad whose saved payment is already
  // full completes as it opens and builds its own facility, which the builders, run after it,
  // would build a second time from the record's flags.
  InitOffice();
  InitCreateConveyorBelt();
  InitAllCemetery();
  InitPiggyBank();
  InitIncinerator();
  LoadAllUnlock();

  if (!m_GameData.isWitchHat) Tools::SetTiming(20.0f, [this] { CreateWitchHat(); });
  MyDebug::Log("游戏加载完成");
}

// The whole of the game's frame is written down in GameTick.
void GameManager::Update() { GameTick::Run(*this); }

void GameManager::LateUpdate() {
  if (!levelChanged_) return;
  levelChanged_ = false;
  engine::Engine& engine = engine::Engine::Current();
  engine.GetNavigation().BuildFromWorld(engine.GetWorld());
}

void GameManager::TickCoffinBuff() {
  // The boost ends on the first frame after its time has run out.
  if (m_CoffinBuffTime <= 0.0f && isCoffinBuff) {
    m_CoffinBuffTime = 0.0f;
    isCoffinBuff = false;
  } else if (isCoffinBuff) {
    m_CoffinBuffTime -= engine::Time::DeltaTime();
  }
}

void GameManager::UpdateCreateHearseTime() {
  CancelInvoke("CreateHearse");
  InvokeRepeating("CreateHearse", 3.0f, m_GameData.staffOffice.updateTime);
}

void GameManager::EquipCoffinBuff() {
  m_CoffinBuffTime = 180.0f;
  isCoffinBuff = true;
}

void GameManager::UnloadCoffinBuff() {
  m_CoffinBuffTime = 0.0f;
  isCoffinBuff = false;
}

int GameManager::GetSubMinutes(const engine::LocalDateTime& startTimer,
                               const engine::LocalDateTime& endTimer) {
  const double seconds =
      std::fabs(static_cast<double>(endTimer.ToEpochSeconds() - startTimer.ToEpochSeconds()));
  // A clock thousands of years off is more minutes than an int holds; it still pays the most.
  const double minutes =
      std::min(std::trunc(seconds / 60.0), static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(minutes);
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void GameManager::OnApplicationQuit() { Save(); }

void GameManager::Save() {
  m_GameData.DataClear();
  m_GameData.SaveData();
}
