#pragma once
// An incinerator (ids 0 and 1): it takes the last coffin laid in its queue, drops it at the
// furnace entry (0.3 s), slides it in while the furnace door moves (1 s), closes the door
// (0.3 s) and, 0.7 s later, puts an urn on its shelf: 2.3 s per coffin, one at a time. It
// stops while the shelf is full. The game manager ticks it each frame while the game is in
// play. Nothing of the queue or the shelf is saved; a restart rebuilds the incinerator empty.
#include "props/PropsBase.h"

class CineraryCasketManager;
class Coffin;
class IncineratorCoffinManager;
namespace engine {
class Transform;
}

class Incinerator : public PropsBase {
 public:
  static constexpr float kDropSeconds = 0.3f;
  static constexpr float kSlideSeconds = 1.0f;
  static constexpr float kDoorSeconds = 0.3f;
  static constexpr float kBurnSeconds = 0.7f;
  static constexpr float kDoorOpenY = 0.5f;     // local y of the door while a coffin slides in
  static constexpr float kDoorClosedY = 1.16f;  // local y once it is in

  // Scene-set (template).
  engine::Transform* m_StartPoint = nullptr;   // furnace entry: the coffin drops here first
  engine::Transform* m_EndPoint = nullptr;     // inside the furnace
  engine::Transform* obj_Transform = nullptr;  // the door that moves during a cremation
  IncineratorCoffinManager* m_CoffinManager = nullptr;
  CineraryCasketManager* m_CineraryCasketManager = nullptr;

  int id = 0;
  bool isWork = false;  // a cremation is under way

  void MyUpdate() override;
  // Takes a coffin from the queue and starts its cremation.
  void CremateCorpse();
  // The slide into the furnace.
  void ConveyorBelt(Coffin& coffin);
  // The burning and the urn.
  void Cremation(Coffin& coffin);

  void Reflect(engine::FieldVisitor& v) override;
};
