/*
 * Keeps urns in a stack whose size decides where the next one lies and whether the shelf is full.
 * AddCineraryCasket pushes and raises the full flag and marker; a carrier staying in the trigger
 * leads to GetCineraryCasket, which pops and lowers them. Adding does not test for room, so the
 * limit holds only if the caller checks isMax first.
 */
#include "props/CineraryCasketManager.h"

#include <algorithm>

#include "characters/CineraryCasketCharacter.h"
#include "core/GameFactory.h"
#include "platform/engine/Collider.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "props/CineraryCasket.h"

void CineraryCasketManager::Reflect(engine::FieldVisitor& v) { v("max_Obj", max_Obj); }

// Fills x first, then z, then the layer. Urn 17 has 17 % 4 = 1, (17 / 4) % 3 = 1 and 17 / 12 = 1,
// so its offset is (-0.6, 0.7, 0.6).
engine::Vector3 CineraryCasketManager::Slot(int k) {
  return {kAcross * static_cast<float>(k % 4), kLayer * static_cast<float>(k / 12),
          kDeep * static_cast<float>((k / 4) % 3)};
}

void CineraryCasketManager::AddCineraryCasket() {
  CineraryCasket* urn = GameFactory::Instance().CreateProps<CineraryCasket>("CineraryCasket");
  if (!urn) return;  // a template without its behaviour: no urn rather than one nobody can take
  engine::Transform& t = urn->transform();
  t.SetParent(&transform());
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3::One());
  // The size is read before the push, so the first urn takes slot 0. The offset is added in world
  // space, so turning the shelf does not turn the grid.
  t.SetPosition(transform().Position() + Slot(static_cast<int>(CineraryCasketStack.size())));
  CineraryCasketStack.push_back(urn);
  if (static_cast<int>(CineraryCasketStack.size()) >= kCapacity) {
    isMax = true;
    if (max_Obj) max_Obj->SetActive(true);
  }
}

void CineraryCasketManager::OnTriggerStay(engine::Collider& other) {
  if (CineraryCasketStack.empty()) return;
  auto* carrier = other.gameObject().GetComponent<CineraryCasketCharacter>();
  if (!carrier || carrier->type != Character::kUrnCarrier) return;
  if (carrier->m_CharacterData.loadNum <= 0) return;
  // An empty shelf or a carrier without free slots has returned by now, so a carrier is stopped
  // only when it is about to receive an urn.
  carrier->StopMove();
  GetCineraryCasket(*carrier);
}

void CineraryCasketManager::GetCineraryCasket(CineraryCasketCharacter& character) {
  // Fixed before the loop, because the hand-over shrinks the stack and may change loadNum. Three
  // free slots and two urns give 2.
  const int n =
      std::min(character.m_CharacterData.loadNum, static_cast<int>(CineraryCasketStack.size()));
  for (int i = 0; i < n; ++i) {
    CineraryCasket* urn = CineraryCasketStack.back();
    CineraryCasketStack.pop_back();
    urn->transform().SetRotation(engine::Quaternion::Identity());
    character.AddCineraryCasket(urn, kHandOverSeconds);
  }
  if (static_cast<int>(CineraryCasketStack.size()) < kCapacity) {
    isMax = false;
    if (max_Obj) max_Obj->SetActive(false);
  }
}
