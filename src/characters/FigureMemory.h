#pragma once
// Where figures' behaviours live. A mourner or porter is attached to a pooled object at each
// spawn and destroyed when it goes back to the pool, several times a minute in a busy yard.
// Their memory is kept here when they are freed and handed to the next figure of the same
// size, so that a steady stream of spawns asks the heap for nothing. The figure itself is
// constructed afresh every time (fields at their defaults, Awake and Start run again); only
// the bytes are reused.
//
// Blocks are sorted by their exact size (a figure class has one size); a handful of figure
// classes exist, so a few size classes suffice, and a size beyond them goes to the heap as
// usual. Kept blocks are never returned: there are never more than the most figures out at
// once. Single thread, like the rest of the game. Under the address sanitizer kept blocks are
// poisoned past their link, so a figure used after it was freed is still reported.
#include <array>
#include <cstddef>

class FigureMemory {
 public:
  // Memory for one figure of `size` bytes (aligned as operator new aligns).
  static void* Take(std::size_t size);
  // Keeps memory that Take gave for a figure of `size` bytes, for the next one.
  static void Give(void* block, std::size_t size) noexcept;
  // Blocks kept for figures of that size (tests look at this).
  static std::size_t Kept(std::size_t size);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    std::size_t size = 0;  // 0: unused
    FreeBlock* free = nullptr;
    std::size_t kept = 0;
  };
  static constexpr std::size_t kSizeClasses = 8;  // figure classes, with room to spare
  static SizeClass* ClassOf(std::size_t size, bool claim) noexcept;
  static std::array<SizeClass, kSizeClasses> classes_;
};
