#pragma once
// The calls the game makes into parts it does not have yet, all in one list. Each notes its
// name in Reached() the first time it runs, so a run shows what it skipped, and each has a
// disabled test (tests/core/PendingCallsTest.cpp) saying what it must do once its owner is
// built. The owner replaces the body with the real call and switches the test on; the list
// is empty when the game is whole.
//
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
