#pragma once
// The root behaviour of each game scene: creates or loads the saved record, builds the tuning
// tables, loads the templates, runs the three-state start-up, initialises the other managers
// in a fixed order and runs the game's frame (GameTick) from its Update. It also
// owns the hearse timer and the coffin-buff timer and saves when the app pauses or quits.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventType.h"
#include "core/GameData.h"
#include "core/GameEnums.h"
#include "core/GameStatistics.h"
#include "core/OrderedMap.h"
#include "core/SaveRun.h"
#include "core/Wallet.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LocalClock.h"
#include "platform/engine/Vector3.h"

class DataManager;
struct HearseData;
class Hearse;
class ConveyorBelt;
class Unlock;
class GravePit;
class LineEffet;
class Incinerator;
class CineraryCasketMoney;
class WitchHat;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the command line asks of the scene's manager, applied over its scene-set values at
// creation: the desktop build's test switches --device, --new-game and --debug.
struct GameLaunchOptions {
  std::optional<SystemType> systemType;
  bool oneGame = false;
  bool debug = false;
  // Empty, or the line saying that the store's file could not be read and was moved aside:
  // a scene that then finds no game of its own tells the player why it starts a new one.
  std::string storeProblem;
};

class GameManager : public engine::Behaviour {
 public:
  static inline GameManager* Instance = nullptr;

  // What the command line asks of every scene's manager (see GameLaunchOptions).
  static inline GameLaunchOptions Launch;

  // Scene-set.
  SystemType systemType = SystemType::WINDOWS;
  SceneType sceneType = SceneType::ONE;
  bool OneGame = false;  // desktop test system only: start a new game
  bool IsDebug = false;  // also show debug lines on screen
  int frameNumber = 60;  // target frame rate requested at creation

  std::unique_ptr<::DataManager> DataManager;  // tuning tables, built at creation

  std::vector<Hearse*> HearsesList;               // hearses on the road, ticked in order
  std::vector<ConveyorBelt*> ConveyorBeltsList;   // ticked; never removed from
  OrderedMap<int, Unlock*> UnlockDictionary;      // open pads by pad id
  OrderedMap<int, GravePit*> GravePitDictionary;  // by cemetery slot; ticked in build order
  std::vector<LineEffet*> LineEffetList;          // tutorial guide lines
  std::vector<Incinerator*> IncineratorList;
  std::vector<engine::GameObject*> GrassList;    // one grass patch per cemetery slot
  engine::GameObject* staffOfficeObj = nullptr;  // scene-set office buildings
  engine::GameObject* bossOfficeObj = nullptr;
  CineraryCasketMoney* cineraryCasketMoney = nullptr;
  int index = 0;     // running hearse number
  int unlockID = 0;  // running unlock-pad id
  bool isCoffinBuff = false;
  float m_CoffinBuffTime = 0.0f;  // seconds of money boost left
  std::string m_TaskName;         // text of the last completed task
  SaveRun saveRun;                // how saving goes in this run (GameData::SaveData)
  std::vector<int> randomNum;     // ids of belts whose pile still takes corpses
  WitchHat* m_WitchHat = nullptr;

  GameManager();
  ~GameManager() override;

  GameData& Record() { return m_GameData; }
  void SetRecord(GameData data) { m_GameData = std::move(data); }
  // The player's money (the record's gold) and the money on its way to it.
  Wallet& GetWallet() { return wallet_; }
  // What the player has done in this scene over all games (stored with each save).
  GameStatistics& Statistics() { return statistics_; }
  const GameStatistics& Statistics() const { return statistics_; }
  GameState M_GameState() const { return m_GameState; }
  void SetM_GameState(GameState state) { m_GameState = state; }

  // Start-up.
  engine::Routine InitHit();
  void InitGame();
  void Init();
  void StartGame();

  // Timers.
  void UpdateCreateHearseTime();
  // A facility now stands (or an office opened): walkers must go round it. The navigation
  // mesh is built again once, after this frame's updates, however many were built in it.
  void LevelChanged() { levelChanged_ = true; }

  // Saving (GameManagerSave.cpp). After each save: a failed one is shown on the main panel
  // and tried again every few seconds; the first one that works again says so.
  void SaveFinished(bool written);
  // A notice about the saved game on the main panel, or kept for it until it starts.
  void NoticeSave(const std::string& message, float seconds);
  void EquipCoffinBuff();
  void UnloadCoffinBuff();
  // One frame of the boost's clock (a step of GameTick).
  void TickCoffinBuff();
  // A save that failed is tried again every few seconds (the player was told).
  void RetryFailedSave();

  // Whole minutes between two local date-times, sign dropped.
  static int GetSubMinutes(const engine::LocalDateTime& startTimer,
                           const engine::LocalDateTime& endTimer);

  // World construction from the saved record.
  Unlock* CreateUnlock(int id, engine::Transform* parent, EventType eventType,
                       engine::Vector3 position);
  void LoadAllUnlock();
  void UpdateAllUnlock();
  void InitOffice();
  void InitCreateConveyorBelt();
  void InitAllCemetery();
  void InitPiggyBank();
  void InitIncinerator();
  void CreateConveyorBelt(int id);
  void CreateGravePit(int id);
  void CreateIncinerator(int id);
  void CreateHearse();
  void NewCreateHearse();
  void CreateCorpse(int id, engine::Vector3 startPos, int type);
  void CreateBalanceCar();
  void CreateCoffinBuff();
  void CreateWitchHat();
  void CreateDoctorUnlock();
  // Belts standing in the yard (with or without their behaviour).
  int BuiltBeltCount() const;
  // Offline rewards and the tutorial.
  void OfflineRewards();
  void NewbieGuide();
  void NewbieGuideTew();
  // A guide line between two world points, appended to LineEffetList.
  LineEffet* AddGuideLine(engine::Vector3 from, engine::Vector3 to);
  // Where the first belt lays its coffins (the tutorial's lines lead there).
  engine::Vector3 FirstBeltCoffinPosition() const;
  // The guide lines standing, each once, in drawing order: a line back in the pool stays in
  // LineEffetList and the pool may hand the same object out again, so the list can name one
  // line several times.
  std::vector<LineEffet*> StandingGuideLines() const;
  // Reverses every standing line (the arrows point the other way) / returns them all.
  void TurnGuideLines();
  void ReturnGuideLines();
  // Offline pay: 36 a minute away, at most 120 minutes.
  static float OfflineReward(int minutesAway);
  static constexpr float kOfflinePerMinute = 36.0f;
  static constexpr int kOfflineMaxMinutes = 120;

  // The containers made by Init.
  engine::GameObject* HearseManagerObject() const { return hearseManager; }
  engine::GameObject* ConveyorBeltManagerObject() const { return conveyorBeltManager; }
  engine::GameObject* CemeteryManagerObject() const { return cemeteryManager; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // One hearse from the start of its road, counted by index.
  // data is shared by the hearses of one run.
  engine::GameObject& LaunchHearse(engine::Transform* start, std::shared_ptr<HearseData> data,
                                   int type);
  // A fresh record for a run of hearses, in one that no hearse holds any more when there is
  // one: a hearse keeps its record in the pool until it is launched again.
  std::shared_ptr<HearseData> HearseRecord(const HearseData& fresh);
  std::vector<std::shared_ptr<HearseData>> hearseRecords_;
  std::vector<engine::GameObject*> builtBelts_;
  bool levelChanged_ = false;

  void Save();
  // The scene's statistics from the store; the wallet counts into them from here on.
  void LoadStatistics();

  engine::GameObject* hearseManager = nullptr;
  engine::GameObject* conveyorBeltManager = nullptr;
  engine::GameObject* cemeteryManager = nullptr;
  GameData m_GameData;
  GameStatistics statistics_;
  Wallet wallet_{m_GameData.currencyData.gold};
  GameState m_GameState = GameState::LOADING;
};
