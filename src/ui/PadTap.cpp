/*
 * Turns screen taps into purchase dialogs for unlock pads. Run first checks that the player may
 * act, then drops taps that land on interface pieces, and casts the rest into the world through
 * PadAt. Open picks the dialog by the pad's event type and stops the player, which in turn makes
 * Listening refuse taps until isMove is set again.
 */
#include "ui/PadTap.h"

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "economy/Unlock.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ShapeQueries.h"
#include "platform/engine/UIImage.h"
#include "platform/engine/UIRect.h"
#include "ui/Panel_Game.h"
#include "ui/UIManager.h"

namespace {

PlayerCharacter* ThePlayer() {
  return CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
}

}  // namespace

void PadTap::Run(UIManager& ui) {
  const std::vector<engine::Vector2>& taps = engine::Engine::Current().GetInput().Taps();
  if (taps.empty() || !Listening(ui)) return;
  for (engine::Vector2 tap : taps) {
    if (OnAPanel(ui, tap)) continue;
    // Stops at the first tap that opens a dialog, because Listening was checked only once, before
    // the loop. A tap on a pad without a dialog lets the next tap have its turn.
    if (const Unlock* pad = PadAt(tap); pad && Open(ui, *pad)) return;
  }
}

bool PadTap::Listening(const UIManager& ui) {
  const PlayerCharacter* player = ThePlayer();
  return player && player->isMove && !ui.OpenDialog();
}

// The main panel's shown pieces with a face (the top bar, an offer, the task list, an office's
// upgrades) stand between the finger and the world.
bool PadTap::OnAPanel(const UIManager& ui, engine::Vector2 screen) {
  if (!ui.m_Panel_Game) return false;
  for (const engine::Transform* child : ui.m_Panel_Game->transform().Children()) {
    const engine::GameObject& piece = child->gameObject();
    // Children without an image of their own do not block, even if their rectangle covers the tap.
    if (!piece.ActiveInHierarchy() || !piece.GetComponent<engine::UIImage>()) continue;
    const auto* rect = piece.GetComponent<engine::UIRect>();
    if (rect && rect->ScreenRect().Contains(screen)) return true;
  }
  return false;
}

Unlock* PadTap::PadAt(engine::Vector2 screen) {
  const engine::Camera* camera = engine::Camera::Main();
  GameManager* gm = GameManager::Instance;
  if (!camera || !gm) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  Unlock* nearest = nullptr;
  // Starts at the camera's far plane and shrinks with each hit, so a later pad replaces the
  // current one only if it is hit within that distance. After a hit at 40, a pad at 25 takes over,
  // and one at 30 is then out of reach.
  float nearestDistance = camera->farClipPlane;
  for (auto& [padId, pad] : gm->UnlockDictionary) {
    if (!pad || !pad->gameObject().ActiveInHierarchy()) continue;
    const auto* volume = pad->gameObject().GetComponent<engine::Collider>();
    engine::ShapeRayHit hit;
    if (!volume || !engine::shapes::Raycast(volume->ComputeWorldShape(), ray.origin, ray.direction,
                                            nearestDistance, hit))
      continue;
    nearest = pad;
    nearestDistance = hit.distance;
  }
  return nearest;
}

bool PadTap::Open(UIManager& ui, const Unlock& pad) {
  switch (pad.eventType) {
    case EventType::BUYCEMETERY: ui.OpenPanel_GraveyardPurchase(pad.id, pad.otherId); break;
    case EventType::CONVEYORBELT: ui.OpenPanel_ConveyorBeltPurchase(pad.id, pad.otherId); break;
    case EventType::STAFFOFFICE: ui.OpenPanel_StaffOffice(); break;
    case EventType::BOSSOFFICE: ui.OpenPanel_BossOffice(); break;
    // Leaves before the sound and the hold below, so tapping such a pad does not stop the player.
    default: return false;
  }
  if (ui.m_Panel_Game) ui.m_Panel_Game->PlayButtonAudio();
  if (PlayerCharacter* player = ThePlayer()) {
    player->isMove = false;
    player->ToggleState(CharacterState::IDLE);
  }
  return true;
}
