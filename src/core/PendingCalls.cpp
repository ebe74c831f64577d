/*
 * Each call records its name and does nothing else: the New... pair returns null and the setters
 * leave their arguments untouched.
 */
#include "core/PendingCalls.h"

#include <algorithm>

namespace {
std::vector<std::string>& ReachedList() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void PendingCalls::Note(std::string_view name) {
  auto& list = ReachedList();
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

// This is the live list, not a copy: a later first-time call can grow it and invalidate iterators
// held by the caller.
const std::vector<std::string>& PendingCalls::Reached() { return ReachedList(); }

CineraryCasketCharacter* PendingCalls::NewUrnCarrier() {
  Note("CineraryCasketCharacter");
  return nullptr;
}

CineraryCasketAI* PendingCalls::NewUrnFamily(std::string_view) {
  Note("CineraryCasketAI");
  return nullptr;
}

void PendingCalls::SetUrnCarrierHome(CineraryCasketCharacter&, engine::Transform*) {
  Note("CineraryCasketCharacter.m_TargetPoint");
}

void PendingCalls::SetUrnFamilyStream(CineraryCasketAI&, int, const std::vector<engine::Transform*>&) {
  Note("CineraryCasketAI.m_CineraryCasketAIPoint");
}
