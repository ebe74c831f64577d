#pragma once
// Turns SDL events into the game's input: the left mouse button and touches are pointers
// (presses, drags, releases; touch-made mouse events are dropped so a tap counts once), arrow
// keys and WASD are steering keys, a game controller's left stick is the gamepad stick.
// Escape, F11, focus changes, resizes and the close button are reported to the window loop;
// so are the keys and gamepad buttons that work the pause menu while it is open (arrows and
// WASD, Enter or Space, Backspace; the D-pad, A and B).
//
// Positions: SDL measures from the top-left corner, the game from the bottom-left, so rows
// are flipped here.
#include <optional>
#include <vector>

#include "platform/backend/window/PauseMenu.h"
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
  bool escape = false;  // Escape (or a gamepad's Start) was pressed: the pause menu opens or closes
  bool fullscreen = false;         // F11: full screen on or off
  std::optional<MenuKey> menuKey;  // a key that works the open pause menu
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
  // A short buzz of every connected gamepad that can (SDL's rumble).
  void Rumble();
  std::size_t GamepadCount() const { return controllers_.size(); }

 private:
  struct Held {
    int id;
    engine::Vector2 down;
    engine::Vector2 last;
    bool onButton;
  };
  void Pointer(engine::PointerPhase phase, int id, engine::Vector2 at);
  void SteerKey(int scancode, bool down);
  static std::optional<MenuKey> MenuKeyOf(int scancode);
  static std::optional<MenuKey> MenuButtonOf(int button);

  engine::Input* input_;
  engine::UISystem* ui_;
  std::vector<Held> held_;
  std::vector<int> keysDown_;  // scancodes of steering keys held
  std::vector<_SDL_GameController*> controllers_;
  engine::Vector2 stick_;
};

}  // namespace backend
