/*
 * Reads the live game and turns three parts of it into JSON values: the camera's state, the guide
 * lines and the hearse timer. Each function starts from a manager's static Instance and only
 * reads, so the functions share no state and can be called in any order.
 */
#include "app/StateDumpTutorial.h"

#include "app/StateDumpSections.h"
#include "characters/CameraWork.h"
#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "props/LineEffet.h"

namespace app {

using engine::JsonValue;

JsonValue CameraJson() {
  PlayerCharacter* player =
      CharacterManager::Instance ? CharacterManager::Instance->Player() : nullptr;
  // CameraWork is looked up on the player's object, not on the camera's, so without a player there
  // is nothing to report.
  const CameraWork* work = player ? player->gameObject().GetComponent<CameraWork>() : nullptr;
  if (!work) return JsonValue::Null();
  JsonValue camera = JsonValue::MakeObject();
  camera.Set("follows", work->target ? JsonValue::String(work->target->gameObject().Path())
                                     : JsonValue::Null());
  camera.Set("position", work->m_Camera ? VectorJson(work->m_Camera->transform().Position())
                                        : JsonValue::Null());
  return camera;
}

JsonValue GuideLinesJson() {
  JsonValue lines = JsonValue::MakeArray();
  const GameManager* gm = GameManager::Instance;
  // Without a game manager the list is empty rather than null, unlike the other two values.
  if (!gm) return lines;
  for (const LineEffet* line : gm->StandingGuideLines()) {
    if (!line->m_LineRenderer) continue;
    JsonValue entry = JsonValue::MakeObject();
    entry.Set("from", VectorJson(line->m_LineRenderer->GetPosition(0)));
    entry.Set("to", VectorJson(line->m_LineRenderer->GetPosition(1)));
    lines.Push(std::move(entry));
  }
  return lines;
}

JsonValue HearseTimerJson() {
  const GameManager* gm = GameManager::Instance;
  // The timer is found by the name it was scheduled under, so this string has to change together
  // with that name.
  return gm ? JsonValue::Bool(gm->IsInvoking("CreateHearse")) : JsonValue::Null();
}

}  // namespace app
