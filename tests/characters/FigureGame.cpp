/*
 * Prepares saved records and runs a headless game whose player is steered by a joystick built
 * here. Pointer events go through the engine's input to the joystick, whose four events are passed
 * on to the player's handlers. A record has to be stored before the game that should load it is
 * constructed.
 */
#include "FigureGame.h"

#include <cmath>
#include <utility>

#include "app/StoreAccess.h"
#include "characters/WorshipAICharacter.h"
#include "core/JSONTool.h"
#include "platform/backend/NlohmannJsonCodec.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/SettingsStore.h"
#include "support/Mourners.h"

namespace figures_test {

// The codec is installed before the record is turned into text. Scene TWO has its own key and any
// other scene uses "data".
void StoreRecord(const std::string& dataDir, SceneType scene, GameData record) {
  backend::InstallJsonCodec();
  auto store = app::OpenSettingsStore(dataDir).store;
  store->SetString(scene == SceneType::TWO ? "Newdata" : "data", JSONTool::ToText(record));
  store->Flush();
}

GameData StoredRecord() {
  GameData record;
  record.OneGameInit();
  // Past the first belt: a game quit before it is begun again at the next start.
  record.ConveyorBeltList[0] = true;
  record.ConveyorBeltPrice.erase(0);
  return record;
}

FigureGame::FigureGame(testing_support::GameOptions options) : game_(std::move(options)) {
  game_.Frames(1);  // start-up: the player is made before the first frame ends
  AddJoystick();
  game_.Frames(1);  // the camera follow and the joystick start
}

void FigureGame::AddJoystick() {
  engine::GameObject* canvas = Engine().GetWorld().Find("Canvas");
  engine::GameObject& area =
      engine::GameObject::Create("Joystick", canvas ? &canvas->transform() : nullptr);
  area.AddComponent<engine::UIRect>().SetAnchors({0, 0}, {1, 1});
  engine::GameObject& background = engine::GameObject::Create("Background", &area.transform());
  auto& rect = background.AddComponent<engine::UIRect>();
  rect.SetSizeDelta({200, 200});
  joystick_ = &area.AddComponent<engine::FloatingJoystick>();

  // Each event goes to whatever entry 0 is at that moment, as the main panel does it.
  auto player = [] {
    // Find gives a pointer to the entry, or null when there is no entry 0, so an event without a
    // player is dropped. The lambda captures nothing, so its copies in the handlers stay valid
    // after this function returns.
    Character** entry = CharacterManager::Instance->CharacterDictionary.Find(0);
    return entry ? *entry : nullptr;
  };
  joystick_->MoveStart.Add([player] {
    if (Character* c = player()) c->OnMoveStart();
  });
  joystick_->Moving.Add([player](engine::Vector2 v) {
    if (Character* c = player()) c->OnMoving(v);
  });
  joystick_->Rotate.Add([player](float angle) {
    if (Character* c = player()) c->OnRotate(angle);
  });
  joystick_->MoveEnd.Add([player] {
    if (Character* c = player()) c->OnMoveEnd();
  });
}

void FigureGame::ClearMourners() { testing_support::ClearMourners(); }

void FigureGame::PressPartly(float angle, float deflection) {
  const engine::Vector2 centre{270, 300};
  const float r = joystick_->RadiusPixels() * deflection;
  const float rad = angle * engine::Mathf::Deg2Rad;
  // Angles run clockwise from up, so sine gives x and cosine gives y: 90 degrees at full
  // deflection ends at (270 + r, 300).
  const engine::Vector2 to{centre.x + r * std::sin(rad), centre.y + r * std::cos(rad)};
  engine::Input& input = Engine().GetInput();
  input.PushPointer(engine::PointerPhase::Down, engine::Input::kMousePointer, centre);
  input.PushPointer(engine::PointerPhase::Move, engine::Input::kMousePointer, to);
}

}  // namespace figures_test
