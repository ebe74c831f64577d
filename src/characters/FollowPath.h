#pragma once
// Moves its scene object along a route (PathDefine), point after point, each frame: once and
// stop, back and forth, or round and round. Placed on scenery in the scene; no game code
// makes one. OnMoveEnd hears every arrival at the last point.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

class PathDefine;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FollowPath : public engine::Behaviour {
 public:
  // What happens at the last point.
  enum class RepeatType {
    Single = 0,        // stop there (isMove false), aimed at point 0 again
    PingPong = 1,      // turn back through the points
    SimpleRepeat = 2,  // jump to point 0 and go round again
  };
  // How a step approaches the next point.
  enum class MoveType {
    MoveTowards = 0,  // at moveSpeed metres per second
    Lerp = 1,         // by moveSpeed of the remaining distance per second (slows near it)
  };

  // Scene-set.
  PathDefine* path = nullptr;  // the route; without one nothing moves
  RepeatType repeatType = RepeatType::Single;
  MoveType moveType = MoveType::Lerp;
  bool isMove = true;            // moving enabled
  float moveSpeed = 0.1f;        // m/s (MoveTowards) or fraction per second (Lerp)
  float delayTime = 0.0f;        // seconds to wait before moving, after start or restart
  float JudgeDistance = 0.005f;  // metres: a point this near counts as reached

  // Invoked with the object each time the last point is reached.
  std::function<void(engine::GameObject&)> OnMoveEnd;

  int index = -1;                          // the current target point
  engine::Transform* nextPoint = nullptr;  // its marker
  float waitTime = 0.0f;                   // seconds of start delay left
  float nowDistance = 0.0f;                // metres to nextPoint at the last step
  int addNum = 1;                          // step direction through the points: +1 or -1

  // Back to point 0 at once, moving again after the delay.
  void ReStart();

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ResetRoute();
  void StepTowardNextPoint(float deltaTime);
  void PointReached();
  void LastPointReached();

  engine::Transform* self_ = nullptr;  // the object's own placement
};
