/*
 * Steers a pooled vehicle along a list of points, stops it at one of them to trade cargo with its
 * porters, and pools it again at the last. Init must run before each trip, since it resets the
 * counters and picks the path. From then on MyUpdate drives while isDischarge is false;
 * ReachedPoint sets that flag, and CreateCorpse, fed by the trigger callback, clears it once
 * loadNum porters are back.
 */
#include "props/Hearse.h"

#include <utility>

#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "core/AssetsPool.h"
#include "core/GameManager.h"
#include "core/PathManager.h"
#include "core/PointManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/TweenEngine.h"

namespace {
constexpr int kAllLayers = ~0;
}

void Hearse::Init(std::shared_ptr<HearseData> data, int newId, int newType) {
  AddEvent();
  hearseData = std::move(data);
  id = newId;
  type = newType;
  isMove = true;
  isGoods = true;
  isDischarge = false;
  index = 0;
  goodsNum = hearseData ? hearseData->cargoNum : 0;
  peopleNum = 0;

  static const std::vector<engine::Transform*> kNoPath;
  const PathManager* paths = PathManager::Instance;
  const PointManager* points = PointManager::Instance;
  // Without a PathManager the path is empty, nextPoint stays null and ToParking does nothing.
  m_transforms = paths ? (type == 0 ? paths->carPath1 : paths->carPath2) : kNoPath;
  aiPos = points ? (type == 0 ? points->AIBirthPoint1 : points->AIBirthPoint2) : nullptr;

  if (engine::Transform* start = PathPoint(0)) transform().SetPosition(start->Position());
  nextPoint = PathPoint(index);
}

void Hearse::MyUpdate() { MoveLogic(); }

void Hearse::MoveLogic() {
  if (isDischarge) return;
  const float length = hearseData ? hearseData->distance : 0.0f;
  const engine::Transform& origin = m_RayPos ? *m_RayPos : transform();
  m_Ray = {origin.Position(), origin.Forward()};
  // Cleared each frame so that a skipped cast leaves no old hit behind.
  m_Hit = {};
  // A length of 0 skips the cast and counts as a clear road, which also restarts a hearse that was
  // waiting.
  const bool hit = length > 0.0f && engine::Engine::Current().Physics().Raycast(
                                        m_Ray.origin, m_Ray.direction, length, kAllLayers, m_Hit);
  if (hit && m_Hit.gameObject && m_Hit.Name() == kHearseName) {
    isMove = false;
    return;
  }
  // A stopped hearse waits until its ray is clear of everything; a moving one
  // drives on past anything that is not a hearse.
  if (hit && !isMove) return;
  if (!hit) isMove = true;
  ToParking();
}

void Hearse::ToParking() {
  if (!nextPoint || !hearseData) return;
  engine::Transform& t = transform();
  const float dt = engine::Time::DeltaTime();
  const engine::Vector3 target = nextPoint->Position();
  const engine::Vector3 toTarget = target - t.Position();
  if (toTarget.SqrMagnitude() > 0.0f) {
    const engine::Quaternion facing = engine::Quaternion::LookRotation(toTarget);
    // The turn is capped by distance driven rather than by time, so the curve hardly depends on
    // speed: at rotSpeed 60, a step of 0.1 m turns at most 6 degrees.
    t.SetRotation(
        engine::Quaternion::RotateTowards(t.Rotation(), facing, rotSpeed * hearseData->speed * dt));
  }
  t.Translate(t.Forward() * (hearseData->speed * dt));
  nowDistance = engine::Vector3::Distance(t.Position(), target);
  if (nowDistance <= JudgeDistance) ReachedPoint();
}

void Hearse::ReachedPoint() {
  // From here index names the next point: reaching point 3 gives index 4, and after unloading the
  // hearse leaves toward point 4. The end test comes first, so a path of only four points would
  // end there without parking.
  index += 1;
  if (index >= static_cast<int>(m_transforms.size())) {
    MyReset();
    index = 0;
  } else if (index - 1 == kParkingPoint) {
    isDischarge = true;
    CreateAI();
  }
  nextPoint = PathPoint(index);
}

void Hearse::CreateAI() {
  // A loadNum of 3 gives delays of 0, 3 and 6 s.
  const int porters = hearseData ? hearseData->loadNum : 0;
  for (int k = 0; k < porters; ++k)
    engine::Engine::Current().Tweens().Delay(kPorterSpacing * static_cast<float>(k), [this] {
      if (CharacterManager* manager = CharacterManager::Instance)
        manager->CreateAICharacter(aiPos, id);
    });
}

void Hearse::OnTriggerStay(engine::Collider& other) {
  GameManager* gm = GameManager::Instance;
  // An empty randomNum holds up both the handing out of corpses and the return of porters.
  if (!isGoods || !gm || gm->randomNum.empty()) return;
  auto* porter = other.gameObject().GetComponent<AICharacter>();
  if (!porter || porter->type != Character::kPathWalker) return;
  if (porter->m_CharacterData.loadNum <= 0 || porter->hearseId != id) return;
  CreateCorpse(*porter);
}

void Hearse::CreateCorpse(Character& character) {
  // With a cargo of 2, the first two calls hand out corpses and every later call takes a porter
  // back.
  if (goodsNum <= 0) {
    // Cargo gone: the porter comes back in; the last one sends the hearse on,
    // and the pair's forward ray goes off for the rest of both trips.
    peopleNum += 1;
    character.CharacterDie();
    if (hearseData && peopleNum == hearseData->loadNum) {
      isGoods = false;
      isDischarge = false;
      hearseData->distance = 0.0f;
    }
    return;
  }
  if (GameManager* gm = GameManager::Instance)
    gm->CreateCorpse(character.id, transform().Position(), type);
  goodsNum -= 1;
}

void Hearse::MyReset() {
  RemoveEvent();
  isMove = false;
  if (GameManager* gm = GameManager::Instance) std::erase(gm->HearsesList, this);
  AssetsPool::Instance().Recovery(gameObject().Name(), gameObject());
}

engine::Transform* Hearse::PathPoint(int i) const {
  return i >= 0 && i < static_cast<int>(m_transforms.size())
             ? m_transforms[static_cast<std::size_t>(i)]
             : nullptr;
}

void Hearse::Reflect(engine::FieldVisitor& v) {
  v("m_RayPos", m_RayPos);
  v("JudgeDistance", JudgeDistance);
  v("rotSpeed", rotSpeed);
}
