// World construction from the saved record: the open unlock pads, and which pads become
// available as things get built.
//
// Invariant kept with the pads: for cemeteries, belts and the two offices a progress record
// exists exactly from the creation of the pad until its completion, so a start re-opens one
// pad per record, and UpdateAllUnlock opens a pad only where neither a record nor the built
// thing exists. The piggy-bank and incinerator records stay after completion; their built
// flags say what stands.
#include "core/DataManager.h"
#include "core/GameFactory.h"
#include "core/GameManager.h"
#include "core/MyDebug.h"
#include "core/PointManager.h"
#include "economy/TaskBase.h"
#include "economy/TaskManager.h"
#include "economy/Unlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

const char* KindName(EventType kind) {
  switch (kind) {
    case EventType::BUYCEMETERY: return "cemetery";
    case EventType::CONVEYORBELT: return "conveyor belt";
    case EventType::STAFFOFFICE: return "staff office";
    case EventType::BOSSOFFICE: return "boss office";
    case EventType::PIGGYBANK: return "piggy bank";
    case EventType::INCINERATOR: return "incinerator";
    default: return "unknown";
  }
}

Unlock* OpenPadFor(EventType kind, int id) {
  for (auto& [padId, pad] : GameManager::Instance->UnlockDictionary)
    if (pad->eventType == kind && pad->otherId == id) return pad;
  return nullptr;
}

// A pad at its anchor. A level without that anchor gets no pad (a pad at the origin would
// sit under the player's start and take money); the log names what the level lacks. A thing
// gets one pad: at start a saved pad that completes as it opens builds its facility, and the
// pads that this opens have saved records of their own that the start would open again.
Unlock* OpenPad(int id, engine::Transform* parent, EventType kind, engine::Transform* anchor) {
  if (Unlock* open = OpenPadFor(kind, id)) return open;
  if (!anchor) {
    MyDebug::Log(std::string("level: no anchor for the ") + KindName(kind) + " pad " +
                 std::to_string(id));
    return nullptr;
  }
  return GameManager::Instance->CreateUnlock(id, parent, kind, anchor->Position());
}

engine::Transform* Entry(const std::vector<engine::Transform*>& anchors, int id) {
  const auto index = static_cast<std::size_t>(id);
  return index < anchors.size() ? anchors[index] : nullptr;
}

bool Built(const std::vector<bool>& list, int id) {
  const auto index = static_cast<std::size_t>(id);
  return index < list.size() && list[index];
}

}  // namespace

Unlock* GameManager::CreateUnlock(int id, engine::Transform* parent, EventType eventType,
                                  engine::Vector3 position) {
  Unlock* pad = GameFactory::Instance().CreateProps<Unlock>("Unlock");
  if (!pad) return nullptr;
  pad->transform().SetPosition(position);
  pad->transform().SetParent(parent, true);
  const int padId = unlockID;
  ++unlockID;
  pad->Init(padId, id, eventType);
  // A pad whose saved record was already full completed (and went back to the pool) inside
  // Init; only a pad still standing is open.
  if (pad->gameObject().ActiveSelf()) UnlockDictionary.Set(padId, pad);
  return pad;
}

void GameManager::LoadAllUnlock() {
  PointManager& points = *PointManager::Instance;
  engine::Transform* self = &transform();
  if (m_GameData.staffOfficePrice)
    OpenPad(0, self, EventType::STAFFOFFICE, points.staffOfficePoint);
  if (m_GameData.bossOfficePrice) OpenPad(0, self, EventType::BOSSOFFICE, points.bossOfficePoint);
  // Copies of the keys: a pad completing during its creation changes the maps.
  std::vector<int> cemeteries, belts;
  for (const auto& [id, paid] : m_GameData.CemeteryPrice) cemeteries.push_back(id);
  for (const auto& [id, paid] : m_GameData.ConveyorBeltPrice) belts.push_back(id);
  for (int id : cemeteries)
    OpenPad(id, &cemeteryManager->transform(), EventType::BUYCEMETERY,
            Entry(points.m_TombstonePos, id));
  for (int id : belts)
    OpenPad(id, &conveyorBeltManager->transform(), EventType::CONVEYORBELT,
            Entry(points.m_ConveyorBeltUIPoint, id));
  for (std::size_t i = 0; i < m_GameData.IncineratorList.size(); ++i) {
    if (m_GameData.IncineratorList[i].isUnlock) continue;
    const int id = static_cast<int>(i);
    OpenPad(id, self, EventType::INCINERATOR, Entry(points.m_IncineratorPoint, id));
  }
}

void GameManager::UpdateAllUnlock() {
  PointManager& points = *PointManager::Instance;
  GameData& data = m_GameData;
  TaskBase& cemeteries = DataManager->Catalogue(Area::CEMETERY);
  for (std::size_t i = 0; i < cemeteries.TaskBaseList.size(); ++i) {
    const int id = static_cast<int>(i);
    if (cemeteries.ChooseTask(id) && !Built(data.CemeteryList, id) &&
        !data.CemeteryPrice.contains(id))
      OpenPad(id, &cemeteryManager->transform(), EventType::BUYCEMETERY,
              Entry(points.m_TombstonePos, id));
  }
  TaskBase& belts = DataManager->Catalogue(Area::CONVEYORBELT);
  for (std::size_t i = 0; i < belts.TaskBaseList.size(); ++i) {
    const int id = static_cast<int>(i);
    if (belts.ChooseTask(id) && !Built(data.ConveyorBeltList, id) &&
        !data.ConveyorBeltPrice.contains(id))
      OpenPad(id, &conveyorBeltManager->transform(), EventType::CONVEYORBELT,
              Entry(points.m_ConveyorBeltUIPoint, id));
  }
  TaskBase& staff = DataManager->Catalogue(Area::STAFFOFFICE);
  for (std::size_t i = 0; i < staff.TaskBaseList.size(); ++i)
    if (staff.ChooseTask(static_cast<int>(i)) && !data.staffOffice.isStaffOffice &&
        !data.staffOfficePrice)
      OpenPad(0, points.staffOfficePoint, EventType::STAFFOFFICE, points.staffOfficePoint);
  TaskBase& boss = DataManager->Catalogue(Area::BOSSOFFICE);
  for (std::size_t i = 0; i < boss.TaskBaseList.size(); ++i)
    if (boss.ChooseTask(static_cast<int>(i)) && !data.bossOffice.isBossOffice &&
        !data.bossOfficePrice)
      OpenPad(0, points.bossOfficePoint, EventType::BOSSOFFICE, points.bossOfficePoint);
  if (TaskBase::FirstEarningsStand() && !data.isPiggyBank &&
      !data.PropsPriceDic.contains("PiggyBank"))
    if (Unlock* pad =
            OpenPad(0, points.PiggyBankUIPos, EventType::PIGGYBANK, points.PiggyBankUIPos))
      pad->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  if (Built(data.ConveyorBeltList, 1) && data.IncineratorList.empty()) {
    OpenPad(0, &transform(), EventType::INCINERATOR, Entry(points.m_IncineratorPoint, 0));
    if (TaskManager::Instance) TaskManager::Instance->InitOffice();
  }
  if (Built(data.ConveyorBeltList, 3) && data.IncineratorList.size() == 1)
    OpenPad(1, &transform(), EventType::INCINERATOR, Entry(points.m_IncineratorPoint, 1));
}
