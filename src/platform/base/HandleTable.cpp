/*
 * Hands out slot numbers paired with generations, reusing freed slots through a list threaded
 * through the slots themselves, last freed first, and counts each release across both process-wide
 * tables.
 */
#include "platform/base/HandleTable.h"

#include "platform/base/HandleReleases.h"

namespace eng {

namespace {
uint64_t releases = 0;
}  // namespace

uint64_t HandleReleases() { return releases; }

HandleId HandleTable::Acquire(void* target) {
  uint32_t index;
  if (freeHead_ != UINT32_MAX) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back({});
  }
  slots_[index].target = target;
  return {index, slots_[index].generation};
}

void HandleTable::Release(HandleId id) {
  // A stale or repeated release stops at these checks, so a slot cannot enter the free list twice.
  if (id.generation == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation) return;
  s.target = nullptr;
  ++releases;
  // Wraps to 1, since 0 marks a handle to nothing.
  s.generation = s.generation == UINT32_MAX ? 1 : s.generation + 1;
  s.nextFree = freeHead_;
  freeHead_ = id.index;
}

HandleTable& HandleTable::Objects() {
  static HandleTable table;
  return table;
}
HandleTable& HandleTable::Components() {
  static HandleTable table;
  return table;
}

}  // namespace eng
