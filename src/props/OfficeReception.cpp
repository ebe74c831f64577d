/*
 * Filters trigger contacts down to the player and turns them into opening and hiding a panel,
 * which the derived office names through Open and Panel.
 */
#include "props/OfficeReception.h"

#include "characters/Character.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

bool IsPlayer(engine::Collider& other) {
  const auto* figure = other.gameObject().GetComponent<Character>();
  return figure && figure->type == Character::kPlayer;
}

}  // namespace

// Null without a UI manager, so callers check the result.
Panel_Game* OfficeReception::MainPanel() {
  return UIManager::Instance ? UIManager::Instance->m_Panel_Game : nullptr;
}

void OfficeReception::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other)) Open();
}

// Hides the panel object directly; a null one is skipped.
void OfficeReception::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (engine::GameObject* panel = Panel()) panel->SetActive(false);
}
