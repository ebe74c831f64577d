/*
 * Runs a waiting figure through three stages: filling a ring while the player stands by, asking
 * for an ad, and walking a path back to the pool. The trigger methods feed FillUnlock, which
 * starts the ad at a full ring, and a watched ad leads to CompleteEvent, which lets Update move
 * him. rewarded_ and adRequest_ together decide whether the ring listens to the player. Init must
 * run before each use, as it clears both and fetches the path.
 */
#include "props/DoktorAdd.h"

#include "characters/Character.h"
#include "core/AssetsPool.h"
#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/PathManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsEvents.h"
#include "services/AudioManager.h"

namespace {

constexpr const char* kFillProperty = "_FillAmount";
constexpr const char* kSound = "Unlock";

Character* PlayerIn(engine::Collider& other) {
  auto* figure = other.gameObject().GetComponent<Character>();
  return figure && figure->type == Character::kPlayer ? figure : nullptr;
}

}  // namespace

void DoktorAdd::Reflect(engine::FieldVisitor& v) {
  v("m_SpriteRenderer", m_SpriteRenderer);
  v("m_Animator", m_Animator);
  v("ad_Obj", ad_Obj);
  v("JudgeDistance", JudgeDistance);
  v("rotSpeed", rotSpeed);
}

void DoktorAdd::Init() {
  number = 0.0f;
  Move = false;
  rewarded_ = false;
  adRequest_.reset();
  if (ad_Obj) ad_Obj->SetActive(true);
  // Zero only empties the ring: below 1, FillUnlock returns before it reaches the ad.
  FillUnlock(0.0f);
  m_transforms =
      PathManager::Instance ? PathManager::Instance->DoktoPath : std::vector<engine::Transform*>{};
  // The modulo keeps an index left over from an earlier walk inside the path.
  nextPoint = m_transforms.empty()
                  ? nullptr
                  : m_transforms[static_cast<std::size_t>(index) % m_transforms.size()];
}

// --- the player standing by ---------------------------------------------------------------------

void DoktorAdd::OnTriggerEnter(engine::Collider& other) {
  if (!PlayerIn(other) || !Listening()) return;
  number = 0.0f;
  if (AudioManager* audio = AudioManager::Instance) audio->PlayMultipleSound(kSound);
}

void DoktorAdd::OnTriggerStay(engine::Collider& other) {
  if (!PlayerIn(other) || !Listening()) return;
  number += engine::Time::DeltaTime();
  // Standing by for 1.5 s gives 1.5 / 2 = 0.75 of the ring.
  FillUnlock(number / kFillSeconds);
}

// Leaving does not ask Listening(), so the ring, isPlay and the sound are cleared even while an ad
// is pending. The pending ad itself stays valid.
void DoktorAdd::OnTriggerExit(engine::Collider& other) {
  Character* player = PlayerIn(other);
  if (!player) return;
  number = 0.0f;
  FillUnlock(0.0f);
  player->isPlay = false;
  if (AudioManager* audio = AudioManager::Instance) audio->StopMultipleSound(kSound);
}

void DoktorAdd::FillUnlock(float fill) {
  if (m_SpriteRenderer) m_SpriteRenderer->material.SetFloat(kFillProperty, fill);
  if (fill < 1.0f) return;
  MyDebug::Log("播放广告");
  // Once a request is out, Listening() is false and the ring rests at zero. Without an ad service
  // nothing is requested, and the ring fills again from zero.
  PlayAdvertising();
  number = 0.0f;
  if (m_SpriteRenderer) m_SpriteRenderer->material.SetFloat(kFillProperty, 0.0f);
}

void DoktorAdd::PlayAdvertising() {
  AdvertisingManager* ads = AdvertisingManager::Instance();
  if (!ads || !Listening()) return;
  // The request is stored before the call, so that an answer given at once still finds it alive.
  // The callback holds it weakly, and dropping adRequest_ therefore cancels the answer.
  adRequest_ = std::make_shared<int>(0);
  std::weak_ptr<int> request = adRequest_;
  ads->PlayIncentiveAdvertising(kPlacement, [this, request](bool watched) {
    if (request.expired()) return;  // the doctor went back to the pool meanwhile
    // This makes him listen again, so after an ad that was not watched the player can fill the
    // ring once more.
    adRequest_.reset();
    if (!watched || rewarded_) return;
    if (AdvertisingManager* tracker = AdvertisingManager::Instance())
      tracker->LogReporting(AnalyticsEvents::kAdPorter,
                            AnalyticsEvents::AdScene(AnalyticsEvents::kAdFreeConstruction));
    CompleteEvent();
  });
}

void DoktorAdd::CompleteEvent() {
  rewarded_ = true;
  if (GameManager* gm = GameManager::Instance) {
    // The flag is set before SaveData so that the saved record contains it.
    gm->Record().isCarryAI = true;
    gm->UpdateCreateHearseTime();
    gm->Record().SaveData();
  }
  if (ad_Obj) ad_Obj->SetActive(false);
  Move = true;
  SetRunning(true);
}

// --- walking off
// ----------------------------------------------------------------------------------

void DoktorAdd::Update() {
  if (!Move || !nextPoint) return;
  const float dt = engine::Time::DeltaTime();
  engine::Transform& t = transform();
  engine::Vector3 to = nextPoint->Position() - t.Position();
  // Without the height difference he turns only about the vertical axis and does not tilt.
  to.y = 0.0f;
  // Right on the point there is no direction to normalise, so he keeps his heading.
  if (to.SqrMagnitude() > 1e-8f) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(to.Normalized());
    // With the default values the turn limit is 300 * 3 = 900 per second, or 18 in a frame of 0.02
    // s.
    t.SetRotation(
        engine::Quaternion::RotateTowards(t.Rotation(), look, rotSpeed * kWalkSpeed * dt));
  }
  // He steps along his own forward direction, not straight at the point, so he walks a curve while
  // he is still turning.
  t.SetPosition(t.Position() + t.Forward() * (kWalkSpeed * dt));
  nowDistance = engine::Vector3::Distance(t.Position(), nextPoint->Position());
  // This distance includes height, unlike the turn above, so path points must lie within
  // JudgeDistance of the height he walks at.
  if (nowDistance > JudgeDistance) return;
  index += 1;
  if (index >= static_cast<int>(m_transforms.size())) {
    index = 0;
    MyReset();
    return;
  }
  nextPoint = m_transforms[static_cast<std::size_t>(index)];
}

void DoktorAdd::SetRunning(bool running) {
  if (m_Animator) m_Animator->SetBool("PlayerRun", running);
}

void DoktorAdd::MyReset() {
  MyDebug::Log("广告医生进入对象池");
  SetRunning(false);
  Move = false;
  adRequest_.reset();
  if (AudioManager* audio = AudioManager::Instance) audio->StopMultipleSound(kSound);
  AssetsPool::Instance().Recovery("Doktor_AD", gameObject());
}

// The ad callback captures this. With the request dropped it returns before it touches the
// destroyed object.
void DoktorAdd::OnDestroy() { adRequest_.reset(); }
