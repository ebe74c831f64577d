#pragma once
// The scene's anchor points: every place where something is built, spawned or walked to is a
// marker object placed in the scene, handed to the code here. Only the markers' world
// positions (and, where noted, rotations) are used. One per scene, reached through Instance;
// all fields are scene-set references by scene path.
#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {
class Transform;
}

class PointManager : public engine::Behaviour {
 public:
  static inline PointManager* Instance = nullptr;

  engine::Transform* m_BirthPoint = nullptr;   // player spawn; centre of the staff idle area (3 m)
  engine::Transform* AIBirthPoint1 = nullptr;  // porters of hearse type 0: position and rotation
  engine::Transform* AIBirthPoint2 = nullptr;  // porters of hearse type 1
  engine::Transform* AIBirthPoint3 = nullptr;  // mourners: position and rotation
  engine::Transform* staffOfficePoint = nullptr;    // staff office pad; parent of newly hired staff
  engine::Transform* bossOfficePoint = nullptr;     // boss office pad
  engine::Transform* PiggyBankPos = nullptr;        // parent and position of the piggy bank
  engine::Transform* PiggyBankUIPos = nullptr;      // the piggy bank's unlock pad
  engine::Transform* NewbieMoneypos = nullptr;      // parent of the tutorial's money piles
  engine::Transform* IncineratorAIPoint = nullptr;  // home and parent of urn carrier 0
  engine::Transform* IncineratorAIPoint1 = nullptr;       // home and parent of urn carrier 1
  engine::Transform* IncineratorMoneyPos = nullptr;       // the urn money spot
  engine::Transform* m_BalanceCarPos = nullptr;           // balance-car pickup
  engine::Transform* m_CoffinBuffPos = nullptr;           // coffin-boost pickup
  engine::Transform* m_WitchHatPos = nullptr;             // witch-hat pickup
  engine::Transform* m_Doktor_ADPos = nullptr;            // the doctor's offer
  std::vector<engine::Transform*> m_ConveyorBeltPoint;    // by belt id: where each belt is built
  std::vector<engine::Transform*> m_ConveyorBeltUIPoint;  // by belt id: its unlock pad
  std::vector<engine::Transform*> m_TombstonePos;         // by cemetery id: grave pit and pad
  std::vector<engine::Transform*> m_LinePos;              // tutorial guide line ends (4)
  std::vector<engine::Transform*> m_IncineratorPoint;     // by incinerator 0-1: incinerator and pad
  std::vector<engine::Transform*> m_CineraryCasketAIPoint;   // urn families of incinerator 0:
                                                             // spawn, wait, hand-over, exit
  std::vector<engine::Transform*> m_CineraryCasketAIPoint1;  // the same for incinerator 1

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
