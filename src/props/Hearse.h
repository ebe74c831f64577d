#pragma once
// A hearse, the source of the funeral chain. It drives one of the two car
// paths, keeping its distance from the hearse ahead with a forward ray, parks
// at point 3 of its path and calls its porters out 3 s apart, hands each of its
// porters that stands empty-handed in its trigger volume one corpse while any
// is left (and while some belt takes coffins), takes the porters back in once
// the cargo is gone, and drives on to the end of the path, where it goes back
// to the pool. The world builder makes hearses in pairs that share one tuning
// record; the game manager calls MyUpdate of every hearse in HearsesList each
// frame in play.
#include <memory>
#include <vector>

#include "core/HearseData.h"
#include "platform/engine/RaycastHit.h"
#include "platform/engine/Vector3.h"
#include "props/PropsBase.h"

class Character;
namespace engine {
class Transform;
}

class Hearse : public PropsBase {
 public:
  static constexpr int kParkingPoint = 3;               // index of the parking point on a car path
  static constexpr float kPorterSpacing = 3.0f;         // seconds between two porters called out
  static constexpr const char* kHearseName = "Hearse";  // what the forward ray stops for

  // A ray: origin and direction (world).
  struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction;
  };

  std::shared_ptr<HearseData> hearseData;  // shared by the two hearses of a pair
  int id = 0;                              // porters carry it as their hearseId
  bool isMove = false;                     // false while the forward ray sees another hearse
  bool isGoods = false;                    // still dealing with its porters
  bool isDischarge = false;                // parked for unloading: does not move
  engine::Transform* m_RayPos =
      nullptr;               // scene-set: origin of the forward ray, along its forward axis
  Ray m_Ray;                 // the ray of the last frame
  engine::RaycastHit m_Hit;  // and its hit
  engine::Transform* nextPoint = nullptr;        // path point steered to
  std::vector<engine::Transform*> m_transforms;  // the car path
  engine::Transform* aiPos = nullptr;            // where the porters appear
  float nowDistance = 0.0f;                      // metres to nextPoint at the last step
  float JudgeDistance = 0.5f;  // scene-set: metres, arrival radius at a path point
  float rotSpeed = 60.0f;      // scene-set: turning factor (degrees per metre driven)
  int index = 0;               // index of nextPoint in the path
  int type = 0;                // 0 = car path 1, 1 = car path 2; also picks the porters' routes
  int goodsNum = 0;            // corpses still to hand out
  int peopleNum = 0;           // porters taken back in

  // Starts a trip on the path of type, at its first point.
  void Init(std::shared_ptr<HearseData> data, int id, int type);
  void MyUpdate() override;
  // Driving: the forward ray, then the step toward the next path point.
  void MoveLogic();
  void ToParking();
  // Calls the porters out, the first at once and the next every 3 s.
  void CreateAI();
  // Serves one of its porters: a corpse, or the way back in once the cargo is
  // gone.
  void CreateCorpse(Character& character);
  // Leaves the game: out of HearsesList, back to the pool.
  void MyReset() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void ReachedPoint();
  engine::Transform* PathPoint(int i) const;
};
