#pragma once
// Tapping an unlock pad in the world (a mouse click or a touch on it) opens the purchase
// dialog of what the pad builds: a cemetery or belt pad its cemetery's or belt's dialog, an
// office pad its office's dialog; the piggy-bank and incinerator pads have none and are only
// bought by standing on them. The dialog holds the player until it is answered.
//
// The taps are the engine input's (Input::Taps: a short press that is not on a button and
// does not steer); each is cast as a ray from the main camera against the open pads' volumes,
// and the nearest pad hit counts. A tap on a shown panel of the main panel, or while a dialog
// is open or the player is held (an offer, a dig), does nothing. Walking onto pads works as
// before, whether or not a pad was ever tapped.
#include "platform/engine/Vector3.h"

class UIManager;
class Unlock;

class PadTap {
 public:
  // This frame's taps (UIManager::MyUpdate, in play).
  static void Run(UIManager& ui);
  // The open pad under that screen point, nearest first; null when none is.
  static Unlock* PadAt(engine::Vector2 screen);
  // Opens the pad's dialog and holds the player; false for a pad that has none.
  static bool Open(UIManager& ui, const Unlock& pad);

 private:
  static bool Listening(const UIManager& ui);
  static bool OnAPanel(const UIManager& ui, engine::Vector2 screen);
};
