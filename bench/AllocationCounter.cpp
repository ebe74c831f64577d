// Replaces the program's global operator new/delete (every form) with counting versions on
// top of malloc. Deletes are not counted: a frame that frees what an earlier one made is
// still caught by its allocations, which is what the steady-state check wants.
#include "AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
namespace {
std::atomic<std::size_t> gAllocations{0};
std::atomic<std::size_t> gBytes{0};

// The traced call stacks: fixed tables, so that counting a stack never allocates. A frame's
// stacks are counted apart first and then kept or dropped with the frame (EndFrame).
constexpr int kDepth = 14;
constexpr std::size_t kMaxSites = 512;
constexpr std::size_t kMaxFrameSites = 128;
struct Site {
  std::array<void*, kDepth> frames{};
  int depth = 0;
  std::size_t count = 0;

  bool SameStack(const Site& other) const {
    return depth == other.depth &&
           std::equal(frames.begin(), frames.begin() + depth, other.frames.begin());
  }
};

// A table of stacks with their counts.
template <std::size_t N>
struct SiteTable {
  std::array<Site, N> sites;
  std::size_t count = 0;
  std::size_t untraced = 0;  // allocations whose stack found the table full

  void Add(const Site& site) {
    Site* end = sites.data() + count;
    Site* found = std::find_if(sites.data(), end, [&](const Site& s) { return s.SameStack(site); });
    if (found != end) {
      found->count += site.count;
    } else if (count < N) {
      sites[count++] = site;
    } else {
      untraced += site.count;
    }
  }
};

SiteTable<kMaxSites> gSites;
SiteTable<kMaxFrameSites> gFrameSites;
std::atomic<bool> gTracing{false};
thread_local bool tInTrace = false;  // backtrace may allocate on its first call

void Record() {
  if (tInTrace) return;
  tInTrace = true;
  Site site;
  site.depth = backtrace(site.frames.data(), kDepth);
  site.count = 1;
  gFrameSites.Add(site);
  tInTrace = false;
}

void KeepFrameSites() {
  for (std::size_t i = 0; i < gFrameSites.count; ++i) gSites.Add(gFrameSites.sites[i]);
  gSites.untraced += gFrameSites.untraced;
}

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(size, std::memory_order_relaxed);
  if (gTracing.load(std::memory_order_relaxed)) Record();
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
  void* p = Allocate(size, alignment);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

std::size_t AllocationCounter::Allocations() {
  return gAllocations.load(std::memory_order_relaxed);
}
std::size_t AllocationCounter::Bytes() { return gBytes.load(std::memory_order_relaxed); }

void AllocationCounter::Trace(bool on) { gTracing.store(on, std::memory_order_relaxed); }

void AllocationCounter::EndFrame(bool keep) {
  if (keep) KeepFrameSites();
  gFrameSites.count = 0;
  gFrameSites.untraced = 0;
}

void AllocationCounter::PrintSites(std::FILE* out, int maxSites) {
  const bool was = gTracing.exchange(false);
  EndFrame(true);  // what tracing counted since the last frame's end
  std::sort(gSites.sites.begin(), gSites.sites.begin() + static_cast<std::ptrdiff_t>(gSites.count),
            [](const Site& a, const Site& b) { return a.count > b.count; });
  const std::size_t shown = std::min(gSites.count, static_cast<std::size_t>(maxSites));
  std::fprintf(out, "allocation sites: %zu stacks (%zu allocations did not fit)\n", gSites.count,
               gSites.untraced);
  for (std::size_t i = 0; i < shown; ++i) {
    const Site& site = gSites.sites[i];
    std::fprintf(out, "-- %zu allocations\n", site.count);
    // The first two frames are this counter's own.
    backtrace_symbols_fd(site.frames.data() + 2, site.depth - 2, fileno(out));
  }
  gTracing.store(was);
}

}  // namespace bench

using bench::Allocate;
using bench::AllocateOrThrow;

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
