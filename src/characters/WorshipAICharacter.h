#pragma once
// The mourner. Spawned by the character manager, it walks the queue line and waits there,
// keeping 0.4 m behind the one ahead with a short forward ray (mourners are on physics layer
// 6). A tombstone calls it away along its cemetery's route; in the tombstone's volume it is
// given a worship spot, waits on it for the rest of its group, mourns for the length of the
// "Crying" clip with tears and a progress ring, then walks the rest of the route and goes back
// to the pool. Its manager steps it (MyUpdate) each frame while the game is in play.
#include <vector>

#include "characters/Character.h"

class ProgressBar;
class Tombstone;
namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class WorshipAICharacter final : public Character {
 public:
  static constexpr int kQueueLayer = 6;                 // the layer the queue ray looks for
  static constexpr float kDefaultDistance = 0.4f;       // metres of the queue ray
  static constexpr float kDefaultJudgeDistance = 0.2f;  // metres: arrived
  static constexpr float kDefaultRotSpeed = 300.0f;     // turning factor (degrees per metre walked)

  bool isWorship = false;                 // taken in by its tombstone
  engine::Transform* m_RayPos = nullptr;  // child "RayPos": origin and direction of the queue ray
  float distance = kDefaultDistance;
  bool isDischarge = false;  // standing still: no movement, no ray
  bool isQueue = false;      // in the queue: ray spacing on
  engine::Vector3 nextPoint;
  std::vector<engine::Transform*> m_transforms;  // the current route (storage: RouteMemory)
  float nowDistance = 0.0f;
  float JudgeDistance = kDefaultJudgeDistance;
  float rotSpeed = kDefaultRotSpeed;
  int index = 0;         // route point being approached
  int NewIndex = 0;      // worship spot at the tombstone (0-2)
  int tombstoneID = -1;  // cemetery being visited; -1 while queueing
  Tombstone* tombstone = nullptr;
  engine::Transform* m_ProgressBarPos = nullptr;  // child "ProgressBarPos"
  ProgressBar* progressBar = nullptr;
  float num = 0.0f;                           // seconds mourned so far
  engine::ParticleSystem* m_Tears = nullptr;  // child "WaterVertical"
  bool ringLive = false;      // the ring may show: it takes its step (ProgressBar::Step)
  float cryingLength = 0.0f;  // the "Crying" clip's seconds, read as the mourning starts

  WorshipAICharacter();
  ~WorshipAICharacter() override;

  void Init(const CharacterData& characterData, int id, int type) override;
  // Joins the queue line.
  void AIQueuePanth();
  // Sets out for the tombstone of cemetery type.
  void ChoosePathAndMove(int type);
  // Faces the route point it was heading for and mourns.
  void PlayerWorship();
  void ToggleState(CharacterState state) override;
  void WorshipState();
  void EndWorshipState();
  // Resumes the route after mourning.
  void UnloadingCompleted();
  void CharacterDie() override;
  void MyUpdate() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Follow(const std::vector<engine::Transform*>& route);
  static const std::vector<engine::Transform*>& NoRoute();
  engine::Vector3 RoutePoint(int i) const;
  // Whether the queue ray meets another mourner within distance.
  bool BlockedAhead() const;
  void Arrived();
  float CryingLength() const;
};
