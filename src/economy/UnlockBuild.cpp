// What a full pad builds: the facility through the game manager's world builders, the
// records that say it stands, the task counters, the tutorial's guide lines, the reports.
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/AssetsPool.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/PointManager.h"
#include "core/Tools.h"
#include "economy/TaskManager.h"
#include "economy/Unlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "props/LineEffet.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

// The task list's office shortcuts (none in a scene without a task list).
void InitOfficeShortcuts() {
  if (TaskManager* tasks = TaskManager::Instance) tasks->InitOffice();
}

void RemoveOfficeShortcut(TaskManager::Office office) {
  if (TaskManager* tasks = TaskManager::Instance) tasks->RemoveOfficeShortcut(office);
}

constexpr float kPickupDelay = 30.0f;  // seconds from a purchase to its boost pickup
constexpr int kDoctorAtBelts = 3;      // the doctor's offer comes with the third belt bought

GameManager& Manager() { return *GameManager::Instance; }
GameData& Record() { return Manager().Record(); }

Panel_Game* Panel() { return UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr; }

void Report(std::string_view name, const engine::EventValues& values) {
  if (AdvertisingManager* ads = AdvertisingManager::Instance()) ads->LogReporting(name, values);
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The player carries at least one coffin (the tutorial turns its lines then).
bool PlayerCarries() {
  PlayerCharacter* player =
      CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
  return player && !player->CoffinStack.empty();
}

}  // namespace

void Unlock::CompleteTheCall() {
  std::string unlocked;
  {
    // The building steps save on the way (an office panel opens and saves before the office's
    // pad record is cleared): the store gets the purchase whole, once it is done.
    GameData::SaveHold whole(Record());
    switch (eventType) {
      case EventType::BUYCEMETERY:
        BuyCemetery();
        unlocked = std::string(AnalyticsEvents::kUnlockCoffin) + std::to_string(otherId);
        break;
      case EventType::CONVEYORBELT:
        BuyConveyorBelt();
        unlocked = std::string(AnalyticsEvents::kUnlockConveyor) + std::to_string(otherId);
        break;
      case EventType::STAFFOFFICE:
        CompleteOffice(true);
        unlocked = AnalyticsEvents::kUnlockStaff;
        break;
      case EventType::BOSSOFFICE:
        CompleteOffice(false);
        unlocked = AnalyticsEvents::kUnlockBoss;
        break;
      case EventType::PIGGYBANK:
        CompletePiggyBank();
        unlocked = AnalyticsEvents::kUnlockCash;
        break;
      case EventType::INCINERATOR:
        CompleteIncinerator();
        unlocked = std::string(AnalyticsEvents::kUnlockIncinerator) + std::to_string(otherId);
        break;
      default: break;
    }
  }
  ReportCompletion(unlocked);
  MyReset();
}

void Unlock::ReportCompletion(const std::string& unlocked) {
  GameManager& gm = Manager();
  Report(AnalyticsEvents::kLevelStart, AnalyticsEvents::LevelStart(gm.sceneType, unlocked));
  Report(AnalyticsEvents::kCoinSpend,
         AnalyticsEvents::CoinSpend(gm.m_TaskName, AnalyticsEvents::Number(price),
                                    AnalyticsEvents::kSourceConstruction));
}

void Unlock::CompleteOffice(bool staff) {
  GameManager& gm = Manager();
  GameData& data = Record();
  if (staff) {
    Show(gm.staffOfficeObj, true);
    gm.LevelChanged();
    data.staffOffice.isStaffOffice = true;
    if (Panel_Game* panel = Panel()) panel->OpenPanelStaffOffice();
    data.staffOfficePrice.reset();
    if (CharacterManager::Instance) CharacterManager::Instance->CreateStaffCharacter();
    if (TaskManager* tasks = TaskManager::Instance) tasks->Raise(TaskManager::Staff);
    Tools::SetTiming(kPickupDelay, [] {
      if (GameManager::Instance) GameManager::Instance->CreateBalanceCar();
    });
    RemoveOfficeShortcut(TaskManager::Office::Staff);
  } else {
    Show(gm.bossOfficeObj, true);
    gm.LevelChanged();
    data.bossOffice.isBossOffice = true;
    if (Panel_Game* panel = Panel()) panel->OpenPanelBossOffice();
    data.bossOfficePrice.reset();
    RemoveOfficeShortcut(TaskManager::Office::Boss);
  }
  InitOfficeShortcuts();
}

void Unlock::CompletePiggyBank() {
  Record().isPiggyBank = true;
  Manager().InitPiggyBank();
  RemoveOfficeShortcut(TaskManager::Office::PiggyBank);
}

void Unlock::CompleteIncinerator() {
  Record().IncineratorList.at(static_cast<std::size_t>(otherId)).isUnlock = true;
  Manager().CreateIncinerator(otherId);
  if (otherId == 0) RemoveOfficeShortcut(TaskManager::Office::Incinerator);
}

void Unlock::BuyCemetery() {
  GameManager& gm = Manager();
  GameData& data = Record();
  data.CemeteryList.at(static_cast<std::size_t>(otherId)) = true;
  data.bossOffice.cemeteryNum += 1;
  gm.CreateGravePit(otherId);
  data.CemeteryPrice.erase(otherId);
  if (TaskManager* tasks = TaskManager::Instance)
    tasks->Raise(otherId >= 5 && otherId <= 8 ? TaskManager::VIPCemetery : TaskManager::Cemetery);
  // The tutorial: buying the first plot while carrying turns the guide lines round.
  if (data.oneGame && otherId == 0 && data.ConveyorBeltList.at(0) && PlayerCarries() &&
      gm.sceneType == SceneType::ONE) {
    gm.TurnGuideLines();
  }
  if (otherId == 1) InitOfficeShortcuts();
}

void Unlock::BuyConveyorBelt() {
  GameManager& gm = Manager();
  GameData& data = Record();
  data.ConveyorBeltList.at(static_cast<std::size_t>(otherId)) = true;
  data.staffOffice.conveyorBeltNum += 1;
  gm.CreateConveyorBelt(otherId);
  data.ConveyorBeltPrice.erase(otherId);
  // The tutorial: the first line now leads from the start to the new belt's coffins.
  if (data.oneGame && otherId == 0 && gm.sceneType == SceneType::ONE) {
    if (!gm.LineEffetList.empty()) gm.LineEffetList.front()->MyReset();
    const engine::Vector3 up{0.0f, 1.0f, 0.0f};
    gm.AddGuideLine(PointManager::Instance->m_BirthPoint->Position() + up,
                    gm.FirstBeltCoffinPosition() + up);
    data.SaveData();
  }
  if (otherId == 1) {
    Tools::SetTiming(kPickupDelay, [] {
      if (GameManager::Instance) GameManager::Instance->CreateCoffinBuff();
    });
  }
  // The doctor's pad comes with the third belt: the task list's belt counter, or the belts
  // standing in a scene without a task list.
  TaskManager* tasks = TaskManager::Instance;
  const int belts = tasks ? tasks->Raise(TaskManager::ConveyorBelt) : gm.BuiltBeltCount();
  if (belts == kDoctorAtBelts) gm.CreateDoctorUnlock();
}

void Unlock::MyReset() {
  adRequest_.reset();
  MyDebug::Log("解锁进入对象池");
  Record().SaveData();
  if (AudioManager::Instance) AudioManager::Instance->StopMultipleSound(kSound);
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  GameManager& gm = Manager();
  gm.UpdateAllUnlock();
  gm.UnlockDictionary.Remove(id);
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}
