#include "characters/RouteMemory.h"

#include <new>
#include <utility>

namespace {
// Made once and never destroyed: a figure may still go after the program's statics are gone.
std::vector<RouteMemory::Route>& KeptLists() {
  static auto* kept = new std::vector<RouteMemory::Route>();
  return *kept;
}
}  // namespace

RouteMemory::Route RouteMemory::Take() {
  std::vector<Route>& kept = KeptLists();
  if (kept.empty()) {
    Route route;
    route.reserve(kRoom);
    return route;
  }
  Route route = std::move(kept.back());
  kept.pop_back();
  return route;
}

void RouteMemory::Give(Route& route) noexcept {
  if (route.capacity() == 0) return;
  route.clear();
  try {
    KeptLists().push_back(std::move(route));
  } catch (const std::bad_alloc&) {
    // No room to keep it: the list frees its storage as usual.
  }
}

std::size_t RouteMemory::Kept() { return KeptLists().size(); }
