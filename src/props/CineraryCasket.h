#pragma once
// An urn: made by an incinerator's shelf when a cremation ends, fetched by an urn carrier and
// handed to an urn family, who leaves with it. Its look is m_Scene1 in both scenes (chosen
// once, when the urn is first enabled). Pooled: MyReset kills its flights and hands the
// object back under its name.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}

class CineraryCasket : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // Scene-set (template): the two looks.
  engine::GameObject* m_Scene0 = nullptr;
  engine::GameObject* m_Scene1 = nullptr;

  // Local rotation to identity (linear) and world position to endPos (out-back) together, in
  // time seconds; at the end local x and z become 0 (local y kept), then action.
  void FlyToTheTarget(engine::Vector3 endPos, float time, Action action);
  // Kills, without completing them, every tween bound to the urn's object.
  void StopTransform();
  // Back to the pool under the object's name.
  void MyReset();

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  bool lookChosen_ = false;
};
