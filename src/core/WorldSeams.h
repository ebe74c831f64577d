#pragma once
// The calls world construction and the unlock pads make into the props' behaviours and into
// parts of the game that have not landed yet (the doctor, the task list's counters and
// shortcuts). A seam still waiting for its part does nothing but note its name in Pending(),
// so a run shows what it skipped; the owner of each behaviour replaces the body with the real
// call (the belt, hearse, corpse, grave pit, money piles, piggy bank and urn-money pile have:
// those call their behaviours, and a template without its behaviour is left as it is).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector3.h"

struct HearseData;
namespace engine {
class GameObject;
}

class WorldSeams {
 public:
  // Task-list counters raised by a completed pad (TaskManager.Cemetery, VIPCemetery,
  // ConveyorBelt, Staff) and by an urn handed to a family (TaskManager.Ashes). The value after
  // the raise, or none without a task list.
  enum class Counter { Cemetery, VIPCemetery, ConveyorBelt, Staff, Ashes };
  static std::optional<int> RaiseTaskCounter(Counter counter);
  // TaskManager.InitOffice: the office shortcuts of the task list.
  static void TaskInitOffice();
  // Removes a task-list shortcut ("staff", "boss", "cq", "gh") if it is shown.
  static void RemoveTaskButton(std::string_view which);

  // Prop behaviours.
  static void InitConveyorBelt(engine::GameObject& belt, int id);
  static void InitGravePit(engine::GameObject& pit, int id);
  static void InitHearse(engine::GameObject& hearse, std::shared_ptr<HearseData> data, int index,
                         int type);
  static void FlyCorpse(engine::GameObject& corpse, engine::Vector3 startPos, int porterId,
                        int pathType);
  static void MarkLooseMoney(engine::GameObject& money);
  static void FlyCoin(engine::GameObject& money, engine::Vector3 from, engine::Vector3 to);
  static void InitPiggyBank(engine::GameObject& bank);
  static void InitCineraryCasketMoney(engine::GameObject& pile);
  static void InitDoctor(engine::GameObject& doctor);

  // Names of the seams reached so far in this process, each once, in first-use order.
  static const std::vector<std::string>& Pending();

 private:
  static void Note(std::string_view name);
};
