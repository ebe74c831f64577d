#pragma once
// A whole headless game for the figures' tests, with the floating joystick on the canvas
// forwarded to the player as the main game panel forwards it: move start, moving, rotate and
// move end reach CharacterDictionary[0] through its virtual handlers. The stick is driven
// through the engine's input path (a synthetic finger), as a player would.
#include <string>

#include "characters/CharacterManager.h"
#include "characters/PlayerCharacter.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatingJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIRect.h"
#include "support/HeadlessGame.h"

namespace figures_test {

// Stores a record under the scene's key before a game starts.
void StoreRecord(const std::string& dataDir, SceneType scene, GameData record);
// A stored game's record: new-game values with the given changes applied by the caller.
GameData StoredRecord();

class FigureGame {
 public:
  explicit FigureGame(testing_support::GameOptions options = {});

  testing_support::HeadlessGame& Game() { return game_; }
  engine::Engine& Engine() { return game_.Engine(); }
  GameManager& Manager() { return game_.Manager(); }
  CharacterManager& Figures() { return *CharacterManager::Instance; }
  PlayerCharacter& Player() { return *CharacterManager::Instance->Player(); }
  engine::FloatingJoystick& Joystick() { return *joystick_; }

  // Presses the stick (or keeps it pressed) and drags it fully to angle (degrees clockwise
  // from up); routed at the next frame start.
  void Hold(float angle) {
    engine::Input& input = Engine().GetInput();
    if (input.StickHeld())
      input.SteerStick(angle);
    else
      input.HoldStick(angle);
  }
  void Release() { Engine().GetInput().ReleaseStick(); }
  // A finger pressed at the centre of the screen and dragged `deflection` (0..1) of the
  // stick's radius toward angle.
  void PressPartly(float angle, float deflection);
  // Keeps mourners out of the yard: their spawner stops and those already waiting go back
  // to the pool, so that none walks the queue line into a test of the player's own moves.
  void ClearMourners();
  void Frames(int n) { game_.Frames(n); }
  void Seconds(double s) { game_.RunSeconds(s); }

 private:
  void AddJoystick();

  testing_support::HeadlessGame game_;
  engine::FloatingJoystick* joystick_ = nullptr;
};

}  // namespace figures_test
