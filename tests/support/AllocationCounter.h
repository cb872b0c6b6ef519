#pragma once
// Counts heap allocations made through operator new while counting is on.
#include <cstddef>

namespace testing_support {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
};

}  // namespace testing_support
