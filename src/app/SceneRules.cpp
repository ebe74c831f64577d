/*
 * Checks that a level scene holds what the game's code relies on, and adds one violation to the
 * list for each thing that is missing or wrong. Check runs five independent groups of rules: the
 * load log, the anchors and routes, the managers and their offices, the room around the unlock
 * pads, and the mission chains. A group gives up early only when the object it would read is
 * absent; the later groups still run. The pad check puts a temporary object into the world and
 * removes it again before it returns.
 */
#include "app/SceneRules.h"

#include <string>
#include <vector>

#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "core/GameManager.h"
#include "economy/TaskData.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ShapeQueries.h"
#include "services/AdvertisingManager.h"

namespace app {

namespace {

using level::PathOf;
using level::PositionOf;

// Single anchors that must be set. CheckAnchors passes each name as it stands to the markers'
// lookup, so it has to match the field's spelling exactly.
const char* const kAnchors[] = {
    "m_BirthPoint",     "AIBirthPoint1",      "AIBirthPoint2",       "AIBirthPoint3",
    "staffOfficePoint", "bossOfficePoint",    "PiggyBankPos",        "PiggyBankUIPos",
    "NewbieMoneypos",   "IncineratorAIPoint", "IncineratorAIPoint1", "IncineratorMoneyPos",
    "m_BalanceCarPos",  "m_CoffinBuffPos",    "m_WitchHatPos",       "m_Doktor_ADPos"};

// `count` is a minimum. Longer arrays are accepted, and `why` is put into the message for an array
// that is too short.
struct ArrayNeed {
  const char* field;
  std::size_t count;
  const char* why;
};
const ArrayNeed kArrays[] = {
    {"m_ConveyorBeltPoint", 4, "one per belt id 0-3"},
    {"m_ConveyorBeltUIPoint", 4, "one pad per belt id 0-3"},
    {"m_TombstonePos", 14, "one per cemetery id 0-13"},
    {"m_LinePos", 4, "the tutorial's guide lines use elements 0-3"},
    {"m_IncineratorPoint", 2, "one per incinerator id 0-1"},
    {"m_CineraryCasketAIPoint", 4, "spawn, waiting spot, hand-over spot, exit"},
    {"m_CineraryCasketAIPoint1", 4, "spawn, waiting spot, hand-over spot, exit"},
};

// The most a chain's counter can ever reach (0 = no limit): cemeteries other than 5-8, VIP
// cemeteries 5-8, belts, and staff (the office's first worker plus five head-count upgrades).
const int kCounterLimit[6] = {10, 4, 4, 6, 0, 0};
// The position is the chain number, shared with kCounterLimit and TaskData::Chain, so the three
// must keep one order: chain 3 is StaffTask, whose counter stops at 6.
const char* const kChainNames[6] = {"CemeteryTask", "LuxuryCemeteryTask", "ConveyorbeltTask",
                                    "StaffTask",    "ReceptionTask",      "AshesTask"};

// Null stands both for a missing object and for an object without the component, so callers give
// one message for the two cases.
template <class T>
T* FindOn(engine::World& world, const char* objectName) {
  engine::GameObject* object = world.Find(objectName);
  return object ? object->GetComponent<T>() : nullptr;
}

// Solid colliders of the world that a pad's volume overlaps.
std::vector<const engine::Collider*> SolidsOverlapping(engine::World& world,
                                                       const engine::WorldShape& pad) {
  std::vector<const engine::Collider*> hits;
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    for (const auto& component : object->Components()) {
      const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
      // Triggers do not block the player. Skipping them also keeps the pad's own trigger volume,
      // which is in the world during the check, from being reported against itself.
      if (!collider || collider->IsTrigger() || !collider->Enabled()) continue;
      if (engine::shapes::Overlaps(pad, collider->ComputeWorldShape())) hits.push_back(collider);
    }
  }
  return hits;
}

}  // namespace

SceneRules::SceneRules(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities& built,
                       ViolationList& out)
    : scene_(scene), markers_(markers), built_(built), out_(out) {}

void SceneRules::Check() {
  CheckLoadLog();
  CheckAnchors();
  CheckManagers();
  CheckPads();
  CheckTasks();
}

void SceneRules::CheckLoadLog() {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
  // line with "warning:" further in is not counted.
  for (const std::string& line : scene_.LoadLog())
    if (line.rfind("warning:", 0) == 0) out_.Add("assets", line);
}

void SceneRules::CheckAnchors() {
  for (const std::string& manager : markers_.MissingManagers())
    out_.Add(manager, "the scene needs this manager entry");
  for (const char* field : kAnchors)
    if (!markers_.Point(field))
      out_.Add(std::string("PointManager/") + field, "this anchor is not set");
  for (const ArrayNeed& need : kArrays) {
    // The length and the entries are checked separately. An m_TombstonePos of 12 entries with
    // entry 3 unset gives two violations: one for the size and one for "[3]". Entries beyond the
    // required count may be unset.
    const auto entries = markers_.Array(need.field);
    const std::string where = std::string("PointManager/") + need.field;
    if (entries.size() < need.count)
      out_.Add(where, "needs at least " + std::to_string(need.count) + " entries (" + need.why +
                          "), has " + std::to_string(entries.size()));
    for (std::size_t i = 0; i < entries.size() && i < need.count; ++i)
      if (!entries[i]) out_.Add(level::Indexed(where, i), "this entry is not set");
  }
  for (const char* path : {"DoktoPath", "AIQueuePanth"})
    if (markers_.Route(path).size() < 2)
      out_.Add(std::string("PathManager/") + path, "this route needs at least 2 points");
}

void SceneRules::CheckManagers() {
  engine::World& world = scene_.Engine().GetWorld();
  auto* manager = FindOn<GameManager>(world, "GameManager");
  // The rules below read fields of the manager, so they cannot go on without it. The office and
  // advertising rules are left out too in that case.
  if (!manager) {
    out_.Add("GameManager", "the scene needs its GameManager entry");
    return;
  }
  if (manager->sceneType != scene_.Scene())
    out_.Add("GameManager", std::string("sceneType must name this scene (") +
                                (scene_.Scene() == SceneType::ONE ? "ONE, 0" : "TWO, 1") + ")");
  if (manager->frameNumber <= 0)
    out_.Add("GameManager", "frameNumber must be a positive frame rate");
  if (!manager->randomNum.empty())
    out_.Add("GameManager", "randomNum must start empty (belts add their ids as they are built)");
  CheckOffice(manager->staffOfficeObj, "staffOfficeObj", "StaffOffice");
  CheckOffice(manager->bossOfficeObj, "bossOfficeObj", "BossOffice");
  // Only a negative time is reported here; a missing AdvertisingManager adds nothing in this
  // method.
  if (auto* ads = FindOn<AdvertisingManager>(world, "AdvertisingManager");
      ads && ads->timing < 0.0f)
    out_.Add("AdvertisingManager", "timing (seconds between ads) must not be negative");
}

// An unset office ends the check with one line. Otherwise the reception and the door are checked
// independently, so one building can give two.
void SceneRules::CheckOffice(const engine::GameObject* office, const char* field,
                             const char* reception) {
  if (!office) {
    out_.Add(std::string("GameManager.") + field, "the office building is not set");
    return;
  }
  if (!level::TriggerOn(office->FindChild(reception)))
    out_.Add(PathOf(office), std::string("needs a child \"") + reception +
                                 "\" with the trigger volume that opens its panel");
  const engine::GameObject* door = office->FindChild("Door");
  // The missing door is tested first, because the later conditions look inside it. Whichever part
  // is lacking, the result is the same single line.
  if (!door || !door->FindChild("left") || !door->FindChild("right") || !level::TriggerOn(door))
    out_.Add(PathOf(office),
             "needs a \"Door\" with a trigger volume and the wings \"left\" and \"right\"");
}

void SceneRules::CheckPads() {
  struct Spot {
    std::string field;
    const engine::GameObject* anchor;
    float scale;
  };
  // Takes every entry of the three arrays, also those beyond the counts in kArrays. Unset anchors
  // are collected too and skipped in the loop below, since CheckAnchors reports the required ones.
  std::vector<Spot> spots;
  for (const char* field : {"m_TombstonePos", "m_ConveyorBeltUIPoint", "m_IncineratorPoint"}) {
    const auto entries = markers_.Array(field);
    for (std::size_t i = 0; i < entries.size(); ++i)
      spots.push_back({level::Indexed(field, i), entries[i], 1.0f});
  }
  spots.push_back({"staffOfficePoint", markers_.Point("staffOfficePoint"), 1.0f});
  spots.push_back({"bossOfficePoint", markers_.Point("bossOfficePoint"), 1.0f});
  spots.push_back({"PiggyBankUIPos", markers_.Point("PiggyBankUIPos"), 0.5f});  // a half-size pad

  engine::World& world = scene_.Engine().GetWorld();
  // One real pad is made from the prefab and moved from spot to spot, so the test uses the volume
  // the prefab has and not a copy of its size kept here.
  engine::GameObject& pad = scene_.Instantiate("Prefabs/Props/Unlock");
  const engine::BoxCollider* volume = level::TriggerOn(&pad);
  for (const Spot& spot : spots) {
    if (!spot.anchor || !volume) continue;
    // Position and scale must both be set before the volume is taken, or the overlap would be
    // tested for the previous spot. Each solid found gives its own line, so one pad can have
    // several.
    pad.transform().SetPosition(PositionOf(spot.anchor));
    pad.transform().SetLocalScale({spot.scale, spot.scale, spot.scale});
    for (const engine::Collider* solid : SolidsOverlapping(world, level::VolumeOf(*volume)))
      out_.Add(PathOf(spot.anchor),
               "the unlock pad here overlaps the solid " + PathOf(&solid->gameObject()) +
                   " (the player stands on the pad when the facility appears)");
  }
  // Reached also when the prefab has no trigger volume and the loop did nothing, so the temporary
  // pad does not stay in the scene.
  world.DestroyImmediate(pad);
}

void SceneRules::CheckTasks() {
  auto* tasks = FindOn<TaskData>(scene_.Engine().GetWorld(), "TaskData");
  if (!tasks) {
    out_.Add("TaskData", "the scene needs the TaskData entry with the six mission chains");
    return;
  }
  // The bound is the length of kChainNames and kCounterLimit; a further chain needs an entry in
  // both.
  for (int chain = 0; chain < 6; ++chain) {
    const auto& list = tasks->Chain(chain);
    const std::string where = std::string("TaskData.") + kChainNames[chain];
    if (list.empty()) {
      out_.Add(where, "every chain needs at least one mission");
      continue;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const TaskData::Task& t = list[i];
      const std::string at = level::Indexed(where, i);
      // Each mission names its successor by index and the last one names -1: in a chain of three
      // the expected values are 1, 2 and -1.
      const int next = i + 1 < list.size() ? static_cast<int>(i) + 1 : -1;
      if (t.TaskID != chain)
        out_.Add(at, "TaskID must be the chain's index " + std::to_string(chain));
      if (t.TargetTaskID != next)
        out_.Add(at, "TargetTaskID must be " + std::to_string(next) +
                         (next < 0 ? " (the last mission)" : " (the next mission)"));
      if (t.TaskName.empty()) out_.Add(at, "TaskName must not be empty");
      // The first target only has to be positive; each later one must exceed the one before.
      // Targets 1, 3, 3 are reported at the third mission.
      if (t.MaxValue <= 0 || (i > 0 && t.MaxValue <= list[i - 1].MaxValue))
        out_.Add(at, "targets (MaxValue) must be positive and grow along the chain");
      // A limit of 0 turns this rule off. In chain 1, which stops at 4, a target of 4 passes and 5
      // is reported.
      if (kCounterLimit[chain] > 0 && t.MaxValue > kCounterLimit[chain])
        out_.Add(at, "the target can never be reached: the counter stops at " +
                         std::to_string(kCounterLimit[chain]));
      // Zero is allowed and 25 is refused. The sign needs its own test because -10 also leaves no
      // remainder.
      if (t.Award < 0 || t.Award % 10 != 0)
        out_.Add(at, "awards are paid in coins of 10: Award must be a multiple of 10");
    }
  }
}

}  // namespace app
