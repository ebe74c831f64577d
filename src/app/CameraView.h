#pragma once
// What the game's fixed camera sees of the ground: the camera follows the player from the
// offset (-7.6, 15, 7.6) m looking down at Euler (58, 133, 0) degrees with a vertical field of
// view of 60 degrees. The footprint is the quadrilateral where the corners of the picture meet
// the ground (y = 0), for a screen of the given width / height.
#include <array>

#include "platform/engine/Vector3.h"

namespace app {

struct CameraView {
  static constexpr engine::Vector3 kOffset{-7.6f, 15.0f, 7.6f};  // metres from the player
  static constexpr engine::Vector3 kEuler{58.0f, 133.0f, 0.0f};  // degrees
  static constexpr float kFieldOfView = 60.0f;                   // vertical, degrees
  static constexpr float kPortrait = 540.0f / 960.0f;            // the phone's screen
  static constexpr float kLandscape = 1280.0f / 720.0f;          // the desktop window

  // Ground points of the picture's corners (bottom-left, bottom-right, top-right, top-left)
  // with the player at `player`.
  static std::array<engine::Vector3, 4> Footprint(engine::Vector3 player, float aspect);
  // Whether a ground point is inside that footprint.
  static bool Sees(engine::Vector3 player, float aspect, engine::Vector3 point);
};

}  // namespace app
