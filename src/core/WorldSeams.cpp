#include "core/WorldSeams.h"

#include <algorithm>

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
void WorldSeams::InitConveyorBelt(engine::GameObject&, int) { Note("ConveyorBelt.Init"); }
void WorldSeams::InitGravePit(engine::GameObject&, int) { Note("GravePit.Init"); }
void WorldSeams::InitHearse(engine::GameObject&, float, int, int, int, int) {
  Note("Hearse.Init");
}
void WorldSeams::FlyCorpse(engine::GameObject&, engine::Vector3, int, int) {
  Note("Corpse.FlyToTheTarget");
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
