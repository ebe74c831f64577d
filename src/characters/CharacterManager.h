#pragma once
// The scene's maker and keeper of figures: builds each figure's private tuning copy, takes an
// object for its template from the pool, attaches the behaviour, places and initialises it,
// and keeps it in the collection of its kind. Its figures' steps are steps of the game's frame
// (GameTick): the player and porters, the staff, the urn carriers, the urn families and the
// mourners. Two kinds are spawned by repeating timers: a mourner every 0.5 s while fewer
// than 15 wait, an urn family every 2 s per built incinerator while fewer than 6 visit it.
//
// The spawns keep their whole bookkeeping here (caps, ids, placement, lists); the step that
// attaches a figure's behaviour lives in CharacterManagerFigures.cpp.
#include <string_view>
#include <vector>

#include "core/CharacterData.h"
#include "core/OrderedMap.h"
#include "core/RingQueue.h"
#include "platform/engine/Behaviour.h"

class Character;
class PlayerCharacter;
class AICharacter;
class StaffCharacter;
class WorshipAICharacter;
class CineraryCasketCharacter;
class CineraryCasketAI;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CharacterManager : public engine::Behaviour {
 public:
  static inline CharacterManager* Instance = nullptr;

  // Caps of the spawners.
  static constexpr std::size_t kMaxWaitingMourners = 15;
  static constexpr std::size_t kMaxFamiliesPerIncinerator = 6;
  // Timers, seconds.
  static constexpr float kMournerInterval = 0.5f;
  static constexpr float kFamilyInterval = 2.0f;
  static constexpr float kStaffSpacing = 3.0f;  // between the staff made at start
  // Id bases of the figures whose ids repeat (labels only, never keys).
  static constexpr int kMournerIdBase = 1000;
  static constexpr int kFamilyIdBase = 2000;
  // Template indices of the mourners and urn families: "02" to "06" (upper bound exclusive).
  static constexpr int kVisitorTemplateFirst = 3;
  static constexpr int kVisitorTemplateEnd = 8;

  OrderedMap<int, Character*> CharacterDictionary;         // the player (0) and porters by id
  std::vector<StaffCharacter*> StaffCharacterList;         // in hiring order; id = index
  RingQueue<WorshipAICharacter*> WorshipAICharacterQueue;  // waiting mourners, oldest first
  std::vector<WorshipAICharacter*> Mourners;  // every mourner out of the pool, oldest first
  std::vector<CineraryCasketAI*> CineraryCasketAIList;     // urn families of incinerator 0
  std::vector<CineraryCasketAI*> NewCineraryCasketAIList;  // urn families of incinerator 1
  std::vector<CineraryCasketCharacter*>
      CineraryCasketCharacterList;  // carrier i serves incinerator i
  int aiID = 1;                     // next porter id; base of mourner and family ids

  CharacterManager();
  ~CharacterManager() override;

  // The first population: the player, the saved staff, the mourner spawner.
  void Init();

  // Spawns. Each returns the figure made, or null when none was (a cap, or a figure class
  // that has not arrived yet).
  PlayerCharacter* CreateCharacter();
  StaffCharacter* CreateStaffCharacter();
  AICharacter* CreateAICharacter(engine::Transform* spawnPoint, int hearseId);
  WorshipAICharacter* CreateWorshipAICharacter();
  CineraryCasketCharacter* CreateCineraryCasketCharacter(int type);
  void PlayCreateCineraryCasketAI();
  void NewPlayCreateCineraryCasketAI();
  CineraryCasketAI* CreateCineraryCasketAI();
  CineraryCasketAI* NewCreateCineraryCasketAI();

  // Tuning copies (the price list is left empty).
  static CharacterData PlayerData();
  static CharacterData StaffData();
  static CharacterData PorterData() { return {2.0f, 1, 0.0f, {}}; }
  static CharacterData MournerData() { return {3.0f, 0, 0.0f, {}}; }
  static CharacterData UrnCarrierData() { return {2.0f, 6, 0.0f, {}}; }
  static CharacterData UrnFamilyData() { return {3.0f, 1, 0.0f, {}}; }
  // The number of staff the saved staff-count level holds.
  static int SavedStaffCount();

  // The player (entry 0), or null before it is made.
  PlayerCharacter* Player();
  // Where figures hang what they draw over the world (progress rings), or null.
  engine::Transform* OverlayParent() const;
  // A mourner going back to the pool stops being stepped.
  void ForgetMourner(WorshipAICharacter& mourner);

  // The figures' steps of the game's frame (GameTick runs them, in this order while the game
  // is in play, with the other figures' and props' steps between them); Tick runs them all.
  void TickPlayerAndPorters();
  void TickStaff();
  void TickUrnCarriers();
  void TickUrnFamilies();
  void TickMourners();
  void Tick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  CineraryCasketAI* CreateFamily(int incinerator, std::vector<CineraryCasketAI*>& list,
                                 const std::vector<engine::Transform*>& points);
  void Place(engine::GameObject& figure, engine::Transform* parent, const engine::Transform* at);

  // One per figure class (CharacterManagerFigures.cpp): each takes an object of the given
  // template from the pool and attaches the figure's behaviour.
  AICharacter* NewAICharacter();
  StaffCharacter* NewStaffCharacter();
  WorshipAICharacter* NewWorshipAICharacter(std::string_view templateName);
  CineraryCasketCharacter* NewCineraryCasketCharacter();
  CineraryCasketAI* NewCineraryCasketAI(std::string_view templateName);
  // ... and the steps that need those classes' own operations and fields.
  void InitAICharacter(AICharacter& porter, const CharacterData& data, int id, int hearseId);
  void JoinMournerQueue(WorshipAICharacter& mourner);
  void SetCarrierHome(CineraryCasketCharacter& carrier, engine::Transform* home);
  void SetFamilyStream(CineraryCasketAI& family, int incinerator,
                       const std::vector<engine::Transform*>& points);
};
