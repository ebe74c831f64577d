/*
 * The trigger handler runs the whole pickup in one call, and the virtual hooks Offer and
 * TemplateName supply what differs between pickups.
 */
#include "props/BoostPickup.h"

#include "characters/Character.h"
#include "core/AssetsPool.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

void BoostPickup::OnTriggerEnter(engine::Collider& other) {
  auto* figure = other.gameObject().GetComponent<Character>();
  // An object already inactive is ignored, so a late trigger call neither opens the offer nor
  // recovers it again.
  if (!figure || figure->type != Character::kPlayer || !gameObject().ActiveSelf()) return;
  figure->isMove = false;
  figure->ToggleState(CharacterState::IDLE);
  OpenPropUI();
  MyReset();
}

void BoostPickup::OpenPropUI() {
  Panel_Game* panel = UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
  // Without a panel no offer opens, but the caller still recycles the pickup.
  if (!panel) return;
  if (engine::GameObject* offer = Offer(*panel)) offer->SetActive(true);
}

void BoostPickup::MyReset() { AssetsPool::Instance().Recovery(TemplateName(), gameObject()); }
