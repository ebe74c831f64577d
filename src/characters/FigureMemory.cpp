#include "characters/FigureMemory.h"

#include <new>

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
}

std::size_t FigureMemory::Kept(std::size_t size) {
  const SizeClass* c = ClassOf(size, false);
  return c ? c->kept : 0;
}
