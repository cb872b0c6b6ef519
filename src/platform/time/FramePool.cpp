#include "platform/time/FramePool.h"

#include <new>

namespace eng {

namespace {
constexpr std::size_t kClasses = 8;  // 64 B .. 8 KiB
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* g_free[kClasses] = {};

int ClassOf(std::size_t size) {
  std::size_t cap = 64;
  for (int i = 0; i < int(kClasses); ++i, cap <<= 1)
    if (size <= cap) return i;
  return -1;
}
std::size_t ClassSize(int c) { return std::size_t(64) << c; }
}  // namespace


// Frames of one class are carved from 16 KiB slabs, so sequences started
// together sit together in memory; slabs are never returned.
static void Refill(int c) {
  constexpr std::size_t kSlab = 16 * 1024;
  std::size_t size = ClassSize(c);
  std::size_t count = kSlab / size < 4 ? 4 : kSlab / size;
  auto* slab = static_cast<char*>(::operator new(size * count));
  for (std::size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<FreeBlock*>(slab + i * size);
    b->next = g_free[c];
    g_free[c] = b;
  }
}

void* FramePool::Allocate(std::size_t size) {
  int c = ClassOf(size);
  if (c < 0) return ::operator new(size);
  if (!g_free[c]) Refill(c);
  FreeBlock* b = g_free[c];
  g_free[c] = b->next;
  return b;
}

void FramePool::Free(void* block, std::size_t size) {
  int c = ClassOf(size);
  if (c < 0) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = g_free[c];
  g_free[c] = b;
}

}  // namespace eng
