#pragma once
// An incinerator's urn shelf: each cremation puts an urn here, 4 across and 3 deep in layers of
// 12 urns 0.7 m apart, up to 24. While it holds 24 the incinerator stops and max_Obj shows.
// Only urn carriers take urns: one standing in its trigger volume with free slots is stopped
// and loaded with as many as it has room for.
#include <vector>

#include "platform/engine/Vector3.h"
#include "props/PropsBase.h"

class CineraryCasket;
class CineraryCasketCharacter;
namespace engine {
class GameObject;
}

class CineraryCasketManager : public PropsBase {
 public:
  static constexpr int kCapacity = 24;
  static constexpr float kAcross = -0.6f;          // x per urn of a row of 4
  static constexpr float kDeep = 0.6f;             // z per row, 3 rows
  static constexpr float kLayer = 0.7f;            // y per layer of 12
  static constexpr float kHandOverSeconds = 0.1f;  // each urn's flight onto a carrier

  // Offset from the shelf's position of the urn put on k urns.
  static engine::Vector3 Slot(int k);

  // Scene-set (template).
  engine::GameObject* max_Obj = nullptr;  // shown while the shelf is full

  bool isMax = false;
  std::vector<CineraryCasket*> CineraryCasketStack;  // back() is the top: the latest urn

  // Puts a new urn on the shelf.
  void AddCineraryCasket();
  // Hands the carrier as many urns as it has free slots, top first.
  void GetCineraryCasket(CineraryCasketCharacter& character);

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnTriggerStay(engine::Collider& other) override;
};
