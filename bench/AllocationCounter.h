#pragma once
// Counts the heap allocations of the whole benchmark program: the program's global
// operator new and delete are replaced by counting ones (AllocationCounter.cpp). Benchmarks
// take a scope around a measured stretch to report allocations per frame; steady-state game
// frames must report 0.
#include <cstddef>

namespace bench {

class AllocationCounter {
 public:
  // Calls of operator new since the program started, and the bytes they asked for.
  static std::size_t Allocations();
  static std::size_t Bytes();
};

// The allocations made while the scope lives.
class AllocationScope {
 public:
  AllocationScope()
      : allocations_(AllocationCounter::Allocations()), bytes_(AllocationCounter::Bytes()) {}
  std::size_t Allocations() const { return AllocationCounter::Allocations() - allocations_; }
  std::size_t Bytes() const { return AllocationCounter::Bytes() - bytes_; }

 private:
  std::size_t allocations_;
  std::size_t bytes_;
};

}  // namespace bench
