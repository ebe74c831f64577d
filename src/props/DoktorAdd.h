#pragma once
// The doctor who waits at his spot once three belts stand: the player standing by him fills his
// ring over 2 s, a full ring asks for a rewarded ad, and a watched ad makes every hearse from
// then on bring four porters and eight corpses (saved as GameData::isCarryAI). He then walks
// off along his path at 3 m/s and goes back to the pool. Made by GameManager::CreateDoctorUnlock.
//
// He pays out once: after the reward, and while an ad he asked for is still unanswered, the ring
// stays empty and the player standing by asks for nothing.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class DoktorAdd : public engine::Behaviour {
 public:
  static constexpr float kFillSeconds = 2.0f;  // standing time that fills the ring
  static constexpr float kWalkSpeed = 3.0f;    // metres per second along his path
  static constexpr const char* kPlacement = "ad_porter";

  // Scene-set (template).
  engine::SpriteRenderer* m_SpriteRenderer = nullptr;  // the ring; "_FillAmount" 0..1
  engine::Animator* m_Animator = nullptr;              // "PlayerRun" while he walks
  engine::GameObject* ad_Obj = nullptr;                // the ad offer above him

  float number = 0.0f;  // seconds the player has stood by him in this visit
  bool Move = false;    // walking off along his path
  engine::Transform* nextPoint = nullptr;
  std::vector<engine::Transform*> m_transforms;  // PathManager::DoktoPath
  float nowDistance = 0.0f;
  float JudgeDistance = 0.2f;  // metres: arrival at a path point
  float rotSpeed = 300.0f;     // turning factor
  int index = 0;

  void Init();
  void FillUnlock(float fill);
  void PlayAdvertising();
  void CompleteEvent();
  void MyReset();

  // The reward was given / an ad is being asked for.
  bool Rewarded() const { return rewarded_; }
  bool AdPending() const { return adRequest_ != nullptr; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  bool Listening() const { return !rewarded_ && !adRequest_; }
  void SetRunning(bool running);
  bool rewarded_ = false;
  std::shared_ptr<int> adRequest_;  // the pending answer finds the doctor through this
};
