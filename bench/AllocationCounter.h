#pragma once
// Counts the heap allocations of the whole benchmark program: the program's global
// operator new and delete are replaced by counting ones (AllocationCounter.cpp). Benchmarks
// take a scope around a measured stretch to report allocations per frame; steady-state game
// frames must report 0.
#include <cstddef>
#include <cstdio>

namespace bench {

class AllocationCounter {
 public:
  // Calls of operator new since the program started, and the bytes they asked for.
  static std::size_t Allocations();
  static std::size_t Bytes();

  // Where allocations come from, for hunting the ones a steady frame must not make: while
  // tracing is on, every allocation's call stack is counted (in a fixed table, so tracing
  // itself allocates nothing); PrintSites lists the stacks, most frequent first, with their
  // symbols. Set QA_ALLOC_SITES=1 to have the busy-world benchmark trace its measured frames
  // (QA_ALLOC_SITES=steady: only the frames that built no new object).
  static void Trace(bool on);
  // The stacks traced since the last EndFrame are kept for PrintSites, or dropped (a frame the
  // listing is not about).
  static void EndFrame(bool keep);
  static void PrintSites(std::FILE* out, int maxSites = 512);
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
