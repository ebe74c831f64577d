/*
 * Turns a ground target into a stick angle, one frame at a time. Steer measures the distance left,
 * replans when the path is due, skips the corners already passed and aims at the next one. The
 * path and the place reached on it are kept between calls.
 */
#include "app/StickSteering.h"

#include <cmath>

#include "app/PlayerProbe.h"
#include "characters/PlayerCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"

namespace app {

namespace {

// Degrees in (-180, 180].
float Wrapped(float degrees) {
  // fmod leaves a value between -360 and 360, so one turn is enough: 350 becomes -10, -190 becomes
  // 170 and -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

StickSteering::StickSteering(engine::Vector3 target, Options options)
    : target_(target), options_(options) {}

float StickSteering::GroundDistance(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

float StickSteering::WayLength(const engine::Navigation& navigation, engine::Vector3 from,
                               engine::Vector3 to, std::vector<engine::Vector3>& corners) {
  if (!navigation.FindPath(from, to, corners) || corners.empty()) return GroundDistance(from, to);
  float length = 0.0f;
  engine::Vector3 at = from;
  for (const engine::Vector3& corner : corners) {
    length += GroundDistance(at, corner);
    at = corner;
  }
  return length;
}

bool StickSteering::Replan(engine::Engine& engine, engine::Vector3 at) {
  planned_ = true;
  plannedAt_ = engine.GetTime().GameTime();
  nextCorner_ = 0;
  // A failed search also counts as planned, so the next regular one waits out replanSeconds.
  hasPath_ = engine.GetNavigation().FindPath(at, target_, corners_) && !corners_.empty();
  return hasPath_;
}

const engine::Vector3* StickSteering::NextCorner(engine::Vector3 at) {
  // Several corners can be passed at once; the index only moves forward until Replan resets it.
  while (nextCorner_ < corners_.size() &&
         GroundDistance(at, corners_[nextCorner_]) <= options_.cornerReached)
    ++nextCorner_;
  return nextCorner_ < corners_.size() ? &corners_[nextCorner_] : nullptr;
}

StickSteering::Step StickSteering::Steer(engine::Engine& engine) {
  const PlayerCharacter* player = FindPlayer();
  if (!player) return Step::NoPlayer;
  const engine::Vector3 at = player->transform().Position();
  left_ = GroundDistance(at, target_);
  if (left_ <= options_.arrivalRadius) {
    engine.GetInput().ReleaseStick();
    return Step::Arrived;
  }

  // The small slack keeps rounding in the clock from delaying a due replan by a frame.
  const bool due =
      !planned_ || engine.GetTime().GameTime() - plannedAt_ >= options_.replanSeconds - 1e-9;
  if (due) Replan(engine, at);
  engine::Vector3 aim = target_;
  if (hasPath_) {
    const engine::Vector3* next = NextCorner(at);
    // Past the last corner of an old path: ask again before giving up.
    if (!next && !due && Replan(engine, at)) next = NextCorner(at);
    if (!next) {
      engine.GetInput().ReleaseStick();
      return Step::WayEnds;
    }
    aim = *next;
  } else {
    straight_ = true;
  }

  // The yaw is 0 along +z and 90 along +x. With an offset of 45, a corner straight along +x needs
  // a stick angle of 45.
  const float yaw = std::atan2(aim.x - at.x, aim.z - at.z) * engine::Mathf::Rad2Deg;
  // The figure faces yaw offset + stick angle.
  engine.GetInput().SteerStick(Wrapped(yaw - player->offset));
  return Step::Steering;
}

}  // namespace app
