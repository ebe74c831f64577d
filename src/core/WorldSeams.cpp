/*
 * Forwards calls from world building and the pads to the object that does the work, so a caller
 * needs only a GameObject or a name. The prop calls look up the component and do nothing when it
 * is absent; the task calls do nothing when TaskManager::Instance is null. InitDoctor alone
 * reaches no behaviour and leaves its name in the shared pending list instead.
 */
#include "core/WorldSeams.h"

#include <algorithm>
#include <utility>

#include "characters/AICharacter.h"
#include "characters/CharacterManager.h"
#include "core/HearseData.h"
#include "economy/TaskManager.h"
#include "platform/engine/GameObject.h"
#include "props/CineraryCasketMoney.h"
#include "props/ConveyorBelt.h"
#include "props/Corpse.h"
#include "props/GravePit.h"
#include "props/Hearse.h"
#include "props/Money.h"
#include "props/PiggyBank.h"

namespace {
// A function-local static is built on first use, so the list exists even for a seam reached during
// another file's static initialisation.
std::vector<std::string>& PendingList() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void WorldSeams::Note(std::string_view name) {
  auto& list = PendingList();
  // The linear search keeps first-use order and drops repeats: noting A, B, A leaves A, B. A
  // string is built only for a new name.
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

const std::vector<std::string>& WorldSeams::Pending() { return PendingList(); }

std::optional<int> WorldSeams::RaiseTaskCounter(Counter counter) {
  if (!TaskManager::Instance) return std::nullopt;
  switch (counter) {
    case Counter::Cemetery: return TaskManager::Instance->Raise(TaskManager::Cemetery);
    case Counter::VIPCemetery: return TaskManager::Instance->Raise(TaskManager::VIPCemetery);
    case Counter::ConveyorBelt: return TaskManager::Instance->Raise(TaskManager::ConveyorBelt);
    case Counter::Staff: return TaskManager::Instance->Raise(TaskManager::Staff);
  }
  return std::nullopt;
}
void WorldSeams::TaskInitOffice() {
  if (TaskManager::Instance) TaskManager::Instance->InitOffice();
}
void WorldSeams::RemoveTaskButton(std::string_view which) {
  if (!TaskManager::Instance) return;
  using Office = TaskManager::Office;
  // Any name other than the first three, "gh" included, selects the incinerator, so a misspelled
  // name removes that shortcut.
  const Office office = which == "staff"  ? Office::Staff
                        : which == "boss" ? Office::Boss
                        : which == "cq"   ? Office::PiggyBank
                                          : Office::Incinerator;
  TaskManager::Instance->RemoveOfficeShortcut(office);
}
void WorldSeams::InitConveyorBelt(engine::GameObject& belt, int id) {
  if (auto* behaviour = belt.GetComponent<ConveyorBelt>()) behaviour->Init(id);
}
void WorldSeams::InitGravePit(engine::GameObject& pit, int id) {
  if (auto* behaviour = pit.GetComponent<GravePit>()) behaviour->Init(id);
}
void WorldSeams::InitHearse(engine::GameObject& hearse, std::shared_ptr<HearseData> data, int index,
                            int type) {
  // The caller's reference to data moves on only when the behaviour exists; otherwise it is
  // released on return.
  if (auto* behaviour = hearse.GetComponent<Hearse>())
    behaviour->Init(std::move(data), index, type);
}
// The corpse flies onto porter porterId, who carries it off along a route of its hearse's type.
void WorldSeams::FlyCorpse(engine::GameObject& corpse, engine::Vector3 startPos, int porterId,
                           int pathType) {
  auto* behaviour = corpse.GetComponent<Corpse>();
  if (!behaviour) return;
  behaviour->FlyToTheTarget(startPos, porterId);
  // Find gives a pointer to the dictionary's entry, null for an unknown id, hence the double
  // pointer. The corpse is already flying by now, whether or not a porter turns up.
  Character* const* entry = CharacterManager::Instance
                                ? CharacterManager::Instance->CharacterDictionary.Find(porterId)
                                : nullptr;
  // Only an AICharacter can walk a route; for another kind of character, or none, the cast yields
  // null and nobody is sent.
  if (auto* porter = entry ? dynamic_cast<AICharacter*>(*entry) : nullptr)
    porter->ChoosePathAndMove(pathType, behaviour);
}
// A loose pile flies to the player by itself when touched (the tutorial's starting money).
void WorldSeams::MarkLooseMoney(engine::GameObject& money) {
  if (auto* behaviour = money.GetComponent<Money>()) behaviour->isLogo = true;
}
// A coin swallowed by a pad: for show only, it pays nothing when it lands.
void WorldSeams::FlyCoin(engine::GameObject& money, engine::Vector3 from, engine::Vector3 to) {
  if (auto* behaviour = money.GetComponent<Money>()) behaviour->FlyToTheTarget(from, to);
}
void WorldSeams::InitPiggyBank(engine::GameObject& bank) {
  if (auto* behaviour = bank.GetComponent<PiggyBank>()) behaviour->Init();
}
void WorldSeams::InitCineraryCasketMoney(engine::GameObject& pile) {
  if (auto* behaviour = pile.GetComponent<CineraryCasketMoney>()) behaviour->Init();
}
void WorldSeams::InitDoctor(engine::GameObject&) { Note("DoktorAdd.Init"); }
