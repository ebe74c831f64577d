#pragma once
// Where the walkers' route lists keep their storage. A mourner or porter copies the route it
// walks (its markers, first to last) into a list of its own; the figure is made afresh at each
// spawn (FigureMemory), and its list with it. A figure that goes gives its list's storage back
// here, and the next one takes it, empty, with room for the routes walked before: a steady
// stream of spawns copies routes without asking the heap. Storage is never returned: there are
// never more lists than the most walkers out at once. Single thread, like the rest of the game.
#include <cstddef>
#include <vector>

namespace engine {
class Transform;
}

class RouteMemory {
 public:
  using Route = std::vector<engine::Transform*>;
  // Markers a new list has room for at once, so that it takes any of the yard's routes (two to
  // seven markers) without growing again; a longer route grows it once.
  static constexpr std::size_t kRoom = 8;

  // An empty list: with the storage of one given back earlier when there is one, else new with
  // room for kRoom markers.
  static Route Take();
  // Keeps the list's storage for the next Take (a list without storage is not kept).
  static void Give(Route& route) noexcept;
  // Lists kept for the next walkers (tests look at this).
  static std::size_t Kept();
};
