#pragma once
// Process-wide tables behind object and component handles. A handle is an index
// and a generation: freeing a slot bumps its generation, so every handle to the
// old occupant reads as none from then on. The tables outlive any one engine so
// that static references held by the game stay safe across engines and tests.
#include <cstdint>
#include <vector>

namespace eng {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot
  bool operator==(const HandleId&) const = default;
};

class HandleTable {
 public:
  HandleId Acquire(void* target);
  void Release(HandleId id);
  void* Resolve(HandleId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }

  static HandleTable& Objects();
  static HandleTable& Components();

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
  };
  std::vector<Slot> slots_;
  uint32_t freeHead_ = UINT32_MAX;
};

}  // namespace eng
