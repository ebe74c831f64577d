#pragma once
// The calls the game makes into parts it does not have yet, all in one list. Each notes its
// name in Reached() the first time it runs, so a run shows what it skipped, and each has a
// disabled test (tests/core/PendingCallsTest.cpp) saying what it must do once its owner is
// built. The owner replaces the body with the real call and switches the test on; the list
// is empty when the game is whole.
//
// Waiting for the task list (TaskManager, its counters and shortcuts):
//   RaiseTaskCounter, TaskInitOffice, RemoveTaskButton
// Waiting for the doctor's behaviour (DoktorAdd):
//   InitDoctor
// Waiting for the figures' behaviours (urn carriers, urn families):
//   NewUrnCarrier, NewUrnFamily, SetUrnCarrierHome, SetUrnFamilyStream
#include <string>
#include <string_view>
#include <vector>

class CineraryCasketCharacter;
class CineraryCasketAI;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PendingCalls {
 public:
  // Task-list counters raised by a completed pad (TaskManager.Cemetery, VIPCemetery,
  // ConveyorBelt, Staff). Gives the counter's value after the raise. Until the task list
  // keeps its counters, the caller's own count of what stands (the belts built, ...) is the
  // counter: the caller passes it as ownCount and gets it back.
  enum class Counter { Cemetery, VIPCemetery, ConveyorBelt, Staff };
  static int RaiseTaskCounter(Counter counter, int ownCount);
  // TaskManager.InitOffice: the office shortcuts of the task list.
  static void TaskInitOffice();
  // Removes a task-list shortcut ("staff", "boss", "cq", "gh") if it is shown.
  static void RemoveTaskButton(std::string_view which);

  // DoktorAdd.Init on the doctor's pad: the ad offer of the carrying porters.
  static void InitDoctor(engine::GameObject& doctor);

  // The figures' behaviours. Each New... would take an object of its template from the pool
  // and attach the behaviour; until the behaviour exists it takes nothing and makes nothing.
  static CineraryCasketCharacter* NewUrnCarrier();
  static CineraryCasketAI* NewUrnFamily(std::string_view templateName);
  // CineraryCasketCharacter::m_TargetPoint = home.
  static void SetUrnCarrierHome(CineraryCasketCharacter& carrier, engine::Transform* home);
  // CineraryCasketAI::index = incinerator, m_CineraryCasketAIPoint = points (before Init).
  static void SetUrnFamilyStream(CineraryCasketAI& family, int incinerator,
                                 const std::vector<engine::Transform*>& points);

  // Names of the calls reached so far in this process, each once, in first-use order.
  static const std::vector<std::string>& Reached();

 private:
  static void Note(std::string_view name);
};
