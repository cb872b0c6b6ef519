#include "platform/time/FramePool.h"

#include <new>

namespace eng {

namespace {
// Frames up to 512 B come in steps of 16 B, so a sequence's frame wastes at
// most 15 B and frames sit densely; larger ones in powers of two up to 8 KiB.
constexpr std::size_t kStep = 16, kFineMax = 512, kLargest = 8 * 1024;
constexpr int kFine = int(kFineMax / kStep);
constexpr int kClasses = kFine + 4;  // 1, 2, 4 and 8 KiB
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* g_free[kClasses] = {};

int ClassOf(std::size_t size) {
  if (size <= kFineMax) return size == 0 ? 0 : int((size + kStep - 1) / kStep) - 1;
  if (size > kLargest) return -1;
  int c = kFine;
  for (std::size_t cap = kFineMax * 2; cap < size; cap <<= 1) ++c;
  return c;
}
std::size_t ClassSize(int c) { return c < kFine ? kStep * std::size_t(c + 1) : kFineMax << (c - kFine + 1); }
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
