#pragma once
// Turns SDL events into the game's input: the left mouse button and touches are pointers
// (presses, drags, releases; touch-made mouse events are dropped so a tap counts once), arrow
// keys and WASD are steering keys, a game controller's left stick is the gamepad stick.
// Escape, focus changes, resizes and the close button are reported to the window loop.
//
// Positions: SDL measures from the top-left corner, the game from the bottom-left, so rows
// are flipped here.
#include <vector>

#include "platform/engine/Vector3.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name

namespace engine {
class Input;
class UISystem;
enum class PointerPhase;
}  // namespace engine

namespace backend {

struct WindowEvents {
  bool quit = false;         // the window's close button (or the system asks to quit)
  bool focusLost = false;    // the window went to the background or was minimised
  bool focusGained = false;  // ... and came back
  bool resized = false;
  bool escape = false;  // Escape was pressed: the pause menu opens or closes
};

class SdlInput {
 public:
  SdlInput(engine::Input& input, engine::UISystem& ui) : input_(&input), ui_(&ui) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  // One event. steering: whether pointers, keys and the stick go to the game (false while the
  // pause menu or an ad card holds the screen). screenHeight: pixels, for the row flip.
  void Handle(const SDL_Event& event, bool steering, int screenHeight, WindowEvents& out);
  // Lets go of every held pointer and key (the pause menu opened over them).
  void ReleaseAll();

  // Where the finger that holds the floating joystick went down (not on a button), if one
  // does: the window draws the stick there when the joystick has no look of its own.
  bool StickPress(engine::Vector2& at) const;

 private:
  struct Held {
    int id;
    engine::Vector2 down;
    engine::Vector2 last;
    bool onButton;
  };
  void Pointer(engine::PointerPhase phase, int id, engine::Vector2 at);
  void SteerKey(int scancode, bool down);

  engine::Input* input_;
  engine::UISystem* ui_;
  std::vector<Held> held_;
  std::vector<int> keysDown_;  // scancodes of steering keys held
  std::vector<_SDL_GameController*> controllers_;
  engine::Vector2 stick_;
};

}  // namespace backend
