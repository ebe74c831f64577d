#pragma once
// The finger on the floating stick, steering the player along a navigation path to a ground
// point: before each frame it asks where the path's next corner is and points the stick at it,
// and lets go once the player stands within the arrival radius. The scenario runner's walk_to
// and the autoplay bot both walk this way; nothing moves the player but the stick.
//
// The path is asked for again every `replanSeconds` of game time (0: before every frame, as a
// scenario does); in between the corners found last are followed, a corner counting as passed
// within `cornerReached` metres.
#include <vector>

#include "platform/engine/Vector3.h"

namespace engine {
class Engine;
class Navigation;
}  // namespace engine

namespace app {

class StickSteering {
 public:
  static constexpr float kArrivalRadius = 0.3f;   // metres, on the ground plane
  static constexpr float kCornerReached = 0.05f;  // metres: a corner this near is passed

  struct Options {
    float arrivalRadius = kArrivalRadius;
    float cornerReached = kCornerReached;
    double replanSeconds = 0.0;
  };

  enum class Step {
    Steering,  // the stick points along the way
    Arrived,   // within the arrival radius; the stick is let go
    WayEnds,   // the path ends short of the target; the stick is let go
    NoPlayer,  // no player yet: nothing done
  };

  StickSteering(engine::Vector3 target, Options options);

  // One frame's steering through engine.GetInput().
  Step Steer(engine::Engine& engine);

  engine::Vector3 Target() const { return target_; }
  // Ground distance from the player to the target at the last Steer.
  float DistanceLeft() const { return left_; }
  // True once a Steer found no navigation path and steered straight at the target.
  bool SteeredStraight() const { return straight_; }

  // Ground metres between two points along the mesh (straight when there is no path).
  static float WayLength(const engine::Navigation& navigation, engine::Vector3 from,
                         engine::Vector3 to, std::vector<engine::Vector3>& corners);
  static float GroundDistance(engine::Vector3 a, engine::Vector3 b);

 private:
  bool Replan(engine::Engine& engine, engine::Vector3 at);
  const engine::Vector3* NextCorner(engine::Vector3 at);

  engine::Vector3 target_;
  Options options_;
  std::vector<engine::Vector3> corners_;
  std::size_t nextCorner_ = 0;
  bool hasPath_ = false;
  bool planned_ = false;
  double plannedAt_ = 0.0;
  float left_ = 0.0f;
  bool straight_ = false;
};

}  // namespace app
