/*
 * Translates SDL events into the engine's keys, pointers and stick, and into window and menu
 * events for the caller. Handle sorts the events, and presses reach the engine only while steering
 * is true, whereas releases are handled at any time so that nothing stays pressed. held_ and
 * keysDown_ record what the engine was told is down, which filters out repeated presses and
 * unmatched releases. Losing focus only raises a flag here; lifting what is held is the work of
 * ReleaseAll.
 */
#include "platform/backend/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/engine/Input.h"
#include "platform/engine/UIButton.h"
#include "platform/engine/UISystem.h"

namespace backend {

namespace {

using engine::Key;
using engine::PointerPhase;

constexpr int kFirstTouchPointer = 1;  // touch fingers are pointers 1, 2, ... (mouse is 0)
// SDL's axis values run from -32768 to 32767, so the result spans about -1 to 1.
constexpr float kAxisScale = 1.0f / 32767.0f;

// Scancodes name positions on the keyboard, so the W, A, S, D block keeps its shape on other
// layouts.
std::optional<Key> SteeringKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_UP: return Key::ArrowUp;
    case SDL_SCANCODE_DOWN: return Key::ArrowDown;
    case SDL_SCANCODE_LEFT: return Key::ArrowLeft;
    case SDL_SCANCODE_RIGHT: return Key::ArrowRight;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    default: return std::nullopt;
  }
}

// Folds SDL's 64-bit finger id into 1..900, clear of the mouse's 0: finger 1805 becomes 1 + 5 = 6.
// The unsigned cast keeps the remainder from being negative.
int TouchPointer(SDL_FingerID finger) {
  return kFirstTouchPointer + static_cast<int>(static_cast<unsigned long long>(finger) % 900ULL);
}

}  // namespace

// The controllers were opened by Handle and are owned here, so this must run while SDL is still
// up.
SdlInput::~SdlInput() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// Flags in out are raised and never lowered here, so it has to start clear.
void SdlInput::Handle(const SDL_Event& e, bool steering, int screenHeight, WindowEvents& out) {
  const float h = static_cast<float>(screenHeight);
  switch (e.type) {
    case SDL_QUIT: out.quit = true; return;
    case SDL_APP_WILLENTERBACKGROUND: out.focusLost = true; return;
    case SDL_APP_DIDENTERFOREGROUND: out.focusGained = true; return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: out.focusLost = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: out.focusGained = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
        default: break;
      }
      return;
    case SDL_KEYDOWN:
      // Without this a held key would keep stepping through a menu or toggling the screen.
      if (e.key.repeat) return;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        out.escape = true;
        return;
      }
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
        out.fullscreen = true;
        return;
      }
      // Filled in whether or not steering is on, so one press of W can be both a menu step and a
      // steering key.
      out.menuKey = MenuKeyOf(e.key.keysym.scancode);
      if (steering) SteerKey(e.key.keysym.scancode, true);
      return;
    case SDL_KEYUP: SteerKey(e.key.keysym.scancode, false); return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event; since the finger events are handled below,
      // taking both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN && !steering) return;
      // SDL measures y from the top and the engine from the bottom: at height 720, y = 700 becomes
      // 20.
      Pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
              engine::Input::kMousePointer,
              {static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      Pointer(PointerPhase::Move, engine::Input::kMousePointer,
              {static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.type == SDL_FINGERDOWN && !steering) return;
      int w = 0, wh = 0;
      // Finger positions come as fractions of the window, so its size is needed to turn them into
      // window coordinates.
      if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID))
        SDL_GetWindowSize(window, &w, &wh);
      engine::Vector2 at{e.tfinger.x * static_cast<float>(w),
                         h - e.tfinger.y * static_cast<float>(wh)};
      PointerPhase phase = e.type == SDL_FINGERDOWN     ? PointerPhase::Down
                           : e.type == SDL_FINGERMOTION ? PointerPhase::Move
                                                        : PointerPhase::Up;
      Pointer(phase, TouchPointer(e.tfinger.fingerId), at);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is an instance id,
      // hence the comparison through the joystick below.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
        controllers_.push_back(c);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          controllers_.erase(it);
          // A pad that is gone sends no more axis events, so its last tilt would stay in force.
          // All pads share this one stick value.
          stick_ = {};
          input_->SetGamepadStick(stick_);
          // The erase made the iterator invalid, so the loop must not go on.
          break;
        }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) out.escape = true;
      out.menuKey = MenuButtonOf(e.cbutton.button);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick_.x = e.caxis.value * kAxisScale;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick_.y = -e.caxis.value * kAxisScale;
      else
        return;
      // stick_ follows the pad even outside steering, while the engine is told that it is centred.
      input_->SetGamepadStick(steering ? stick_ : engine::Vector2{});
      return;
    default: return;
  }
}

// Only pointers that went down in the game move and lift there.
void SdlInput::Pointer(engine::PointerPhase phase, int id, engine::Vector2 at) {
  auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; });
  if (phase == PointerPhase::Down) {
    if (it != held_.end()) return;
    const engine::UIButton* button = ui_->ButtonAt(at);
    // Whether the press began on a usable button is settled now and does not change as the pointer
    // moves; StickPress relies on it.
    held_.push_back({id, at, at, button && button->interactable});
    input_->PushPointer(PointerPhase::Down, id, at);
    return;
  }
  if (it == held_.end()) return;
  // Kept so that ReleaseAll can lift the pointer where it was last seen.
  it->last = at;
  if (phase == PointerPhase::Move) {
    input_->PushPointer(PointerPhase::Move, id, at);
    return;
  }
  input_->PushPointer(PointerPhase::Up, id, at);
  held_.erase(it);
}

std::optional<MenuKey> SdlInput::MenuKeyOf(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W: return MenuKey::Up;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S: return MenuKey::Down;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A: return MenuKey::Left;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D: return MenuKey::Right;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return MenuKey::Activate;
    case SDL_SCANCODE_BACKSPACE: return MenuKey::Back;
    default: return std::nullopt;
  }
}

// Start is not listed, because Handle reports it as escape.
std::optional<MenuKey> SdlInput::MenuButtonOf(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return MenuKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MenuKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MenuKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MenuKey::Right;
    case SDL_CONTROLLER_BUTTON_A: return MenuKey::Activate;
    case SDL_CONTROLLER_BUTTON_B: return MenuKey::Back;
    default: return std::nullopt;
  }
}

void SdlInput::Rumble() {
  // About three quarters of the full 0xFFFF, given to both motors.
  constexpr Uint16 kStrength = 0xC000;
  constexpr Uint32 kMilliseconds = 200;  // about a phone's short buzz
  for (SDL_GameController* c : controllers_)
    SDL_GameControllerRumble(c, kStrength, kStrength, kMilliseconds);
}

void SdlInput::SteerKey(int scancode, bool down) {
  std::optional<Key> key = SteeringKey(static_cast<SDL_Scancode>(scancode));
  if (!key) return;
  auto it = std::find(keysDown_.begin(), keysDown_.end(), scancode);
  // Passes on changes only: a second press is dropped, and so is the release of a key that was
  // pressed while steering was off.
  if (down == (it != keysDown_.end())) return;
  if (down)
    keysDown_.push_back(scancode);
  else
    keysDown_.erase(it);
  input_->PushKey(*key, down);
}

// Sends the engine a release for each pointer and key it believes is down, then empties both
// lists, so the real releases arriving later are ignored.
void SdlInput::ReleaseAll() {
  for (const Held& h : held_) input_->PushPointer(PointerPhase::Up, h.id, h.last);
  held_.clear();
  for (int code : keysDown_)
    if (auto key = SteeringKey(static_cast<SDL_Scancode>(code))) input_->PushKey(*key, false);
  keysDown_.clear();
  input_->SetGamepadStick({});
}

// Gives the spot where the earliest held pointer that did not start on a usable button went down,
// not where it is now. at is left untouched when there is none.
bool SdlInput::StickPress(engine::Vector2& at) const {
  for (const Held& h : held_)
    if (!h.onButton) {
      at = h.down;
      return true;
    }
  return false;
}

}  // namespace backend
