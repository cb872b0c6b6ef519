#pragma once
// Names a running timed sequence: its slot and the slot's generation.
#include <cstdint>

namespace eng {

struct SequenceId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

}  // namespace eng
