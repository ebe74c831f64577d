#include "core/WorldSeams.h"

#include <algorithm>
#include <utility>

#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "core/HearseData.h"
#include "platform/engine/GameObject.h"
#include "props/ConveyorBelt.h"
#include "props/Corpse.h"
#include "props/Hearse.h"

namespace {
std::vector<std::string>& PendingList() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void WorldSeams::Note(std::string_view name) {
  auto& list = PendingList();
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

const std::vector<std::string>& WorldSeams::Pending() { return PendingList(); }

std::optional<int> WorldSeams::RaiseTaskCounter(Counter) {
  Note("TaskManager counters");
  return std::nullopt;
}
void WorldSeams::TaskInitOffice() { Note("TaskManager.InitOffice"); }
void WorldSeams::RemoveTaskButton(std::string_view) { Note("TaskButton.MyReset"); }
void WorldSeams::InitConveyorBelt(engine::GameObject& belt, int id) {
  if (auto* behaviour = belt.GetComponent<ConveyorBelt>()) behaviour->Init(id);
}
void WorldSeams::InitGravePit(engine::GameObject&, int) { Note("GravePit.Init"); }
void WorldSeams::InitHearse(engine::GameObject& hearse, std::shared_ptr<HearseData> data,
                            int index, int type) {
  if (auto* behaviour = hearse.GetComponent<Hearse>()) behaviour->Init(std::move(data), index, type);
}
// The corpse flies onto porter porterId, who carries it off along a route of its hearse's type.
void WorldSeams::FlyCorpse(engine::GameObject& corpse, engine::Vector3 startPos, int porterId,
                           int pathType) {
  auto* behaviour = corpse.GetComponent<Corpse>();
  if (!behaviour) return;
  behaviour->FlyToTheTarget(startPos, porterId);
  Character* const* entry = CharacterManager::Instance
                                ? CharacterManager::Instance->CharacterDictionary.Find(porterId)
                                : nullptr;
  if (auto* porter = entry ? dynamic_cast<AICharacter*>(*entry) : nullptr)
    porter->ChoosePathAndMove(pathType, behaviour);
}
void WorldSeams::MarkLooseMoney(engine::GameObject&) { Note("Money.isLogo"); }
void WorldSeams::FlyCoin(engine::GameObject&, engine::Vector3, engine::Vector3) {
  Note("Money.FlyToTheTarget");
}
void WorldSeams::InitPiggyBank(engine::GameObject&) { Note("PiggyBank.Init"); }
void WorldSeams::InitCineraryCasketMoney(engine::GameObject&) {
  Note("CineraryCasketMoney.Init");
}
void WorldSeams::InitDoctor(engine::GameObject&) { Note("DoktorAdd.Init"); }
