#pragma once
// An urn family (a visitor template "02" to "06", type 1). Spawned at point 0 of its
// incinerator's four points, it walks to the waiting spot (point 1) in a queue kept by a 0.4 m
// forward ray, waits there for its carrier to stand ready at home with urns and nobody served,
// reserves the carrier and walks to the hand-over spot (point 2), receives one urn (0.3 s
// flight), mourns over it for the length of "Crying" with tears and a progress ring, frees the
// carrier, leaves 5 money piles on the urn money spot and walks off to point 3 with its urn.
//
// A family never stalls the stream: should its carrier hold no urn when the hand-over comes,
// or should its incinerator have no carrier at all, it frees what it reserved and walks off to
// point 3 without an urn or money.
#include <array>

#include "characters/Character.h"

class CineraryCasket;
class CineraryCasketCharacter;
class ProgressBar;
namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class CineraryCasketAI final : public Character {
 public:
  static constexpr int kQueueLayer = 6;  // the layer the queue ray looks for
  static constexpr int kPilesLeft = 5;   // money piles per family served
  static constexpr float kUrnFlightSeconds = 0.3f;
  // The four points of the stream.
  static constexpr int kSpawn = 0, kWaiting = 1, kHandOver = 2, kExit = 3;

  engine::Transform* m_RayPos = nullptr;  // child "RayPos"
  float distance = 0.4f;                  // metres of the queue ray
  bool isQueue = false;                   // still queueing: the ray spaces the families
  int nextPoint = kWaiting;               // index of the current target in m_CineraryCasketAIPoint
  float rotSpeed = 300.0f;
  float JudgeDistance = 0.1f;  // metres: arrived
  float nowDistance = 0.0f;
  engine::Transform* m_ProgressBarPos = nullptr;  // child "ProgressBarPos"
  ProgressBar* progressBar = nullptr;
  float num = 0.0f;                           // seconds mourned so far
  bool isGo = false;                          // mourning in progress
  engine::ParticleSystem* m_Tears = nullptr;  // child "WaterVertical"
  bool ringLive = false;      // the ring may show: it takes its step (ProgressBar::Step)
  float cryingLength = 0.0f;  // the "Crying" clip's seconds, read as the mourning starts
  engine::Transform* m_CineraryCasketPos = nullptr;             // child "CineraryCasketPos"
  CineraryCasket* cineraryCasket = nullptr;                     // the urn received
  int index = 0;                                                // the incinerator (0 or 1)
  std::array<engine::Transform*, 4> m_CineraryCasketAIPoint{};  // spawn, waiting, hand-over, exit

  void Init(const CharacterData& characterData, int id, int type) override;
  void MyUpdate() override;
  void AiMoveLogic();
  void RunState() override;
  // The hand-over at point 2 and the mourning.
  void WorshipState();
  void CharacterDie() override;
  // The carrier of this family's incinerator (its id is the incinerator), or null.
  CineraryCasketCharacter* Carrier() const;
  // The mourning is over: tears off, carrier freed, piles laid, off to the exit.
  void EndMourning();

 private:
  engine::Vector3 PointAt(int i) const;
  void WaitForCarrier();
  void LeaveUnserved();
  float CryingLength() const;
  CineraryCasketCharacter* served_ = nullptr;  // the carrier reserved, until it is freed
};
