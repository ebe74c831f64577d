#include "characters/FigureMemory.h"

#include <new>

// Under the address sanitizer a kept block is poisoned past its link, so a figure used after it
// was freed is still reported, as it would be with the heap's own memory. The link stays
// readable: the leak checker follows it to the blocks behind.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QA_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QA_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QA_POISON(block, size) ((void)(block), (void)(size))
#define QA_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

std::array<FigureMemory::SizeClass, FigureMemory::kSizeClasses> FigureMemory::classes_{};

FigureMemory::SizeClass* FigureMemory::ClassOf(std::size_t size, bool claim) noexcept {
  for (SizeClass& c : classes_) {
    if (c.size == size) return &c;
    if (c.size == 0) {
      if (!claim) return nullptr;
      c.size = size;
      return &c;
    }
  }
  return nullptr;
}

void* FigureMemory::Take(std::size_t size) {
  SizeClass* c = ClassOf(size, false);
  if (!c || !c->free) return ::operator new(size);
  FreeBlock* block = c->free;
  c->free = block->next;
  --c->kept;
  QA_UNPOISON(block, size);
  return block;
}

void FigureMemory::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  SizeClass* c = size >= sizeof(FreeBlock) ? ClassOf(size, true) : nullptr;
  if (!c) {
    ::operator delete(block);
    return;
  }
  c->free = ::new (block) FreeBlock{c->free};
  ++c->kept;
  QA_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), size - sizeof(FreeBlock));
}

std::size_t FigureMemory::Kept(std::size_t size) {
  const SizeClass* c = ClassOf(size, false);
  return c ? c->kept : 0;
}
