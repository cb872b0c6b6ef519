#pragma once
// Recycles coroutine frames by size class, so that sequences started in a
// steady frame cost no heap allocation once the pool is warm.
#include <cstddef>

namespace eng {

class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size);
};

}  // namespace eng
