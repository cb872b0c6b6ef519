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

// The heap allocations made while `run` runs.
template <class Run>
std::size_t AllocationsDuring(Run&& run) {
  AllocationCounter counter;
  run();
  return counter.Count();
}

}  // namespace testing_support
