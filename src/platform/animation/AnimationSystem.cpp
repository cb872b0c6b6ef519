#include "platform/animation/AnimationSystem.h"

#include <exception>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/base/HandleReleases.h"
#include "platform/base/Service.h"
#include "platform/scene/World.h"

namespace eng {

namespace {

LiveControllers& Live() { return ServiceSlot<LiveControllers>::Get("the running animations"); }

}  // namespace

void AnimationSystem::Animate(float delta) {
  LiveControllers& live = Live();
  CheckTargets(live);
  // Controllers that join during the walk start with the next frame. Game
  // code runs only in a controller's own step or an event, and may add
  // records there (moving the array), so each record is read afresh.
  const size_t count = live.records.size();
  for (size_t i = 0; i < count; ++i) {
    LayerRecord& record = live.records[i];
    AnimationController* c = record.owner;
    if (!c) continue;
    try {
      if (record.slow) c->Advance(delta);
      else if (!AnimationController::AdvanceAlone(record, delta)) continue;
    } catch (const std::exception& e) {
      World::ReportError(c, "animation", e.what());
    }
    CheckTargets(live);
  }
  if (live.gaps) Close(live);
}

// Something was destroyed: the kept targets are looked up again.
void AnimationSystem::CheckTargets(LiveControllers& live) {
  const uint64_t releases = HandleReleases();
  if (live.releasesSeen == releases) return;
  live.releasesSeen = releases;
  for (size_t i = 0; i < live.records.size(); ++i)
    if (live.records[i].owner) live.records[i].owner->FindFrameTarget(live.records[i]);
}

// Records that move tell their controller.
void AnimationSystem::Close(LiveControllers& live) {
  size_t kept = 0;
  for (size_t i = 0; i < live.records.size(); ++i) {
    if (!live.records[i].owner) continue;
    if (kept != i) live.records[kept] = live.records[i];
    live.records[kept].owner->systemSlot_ = int(kept);
    ++kept;
  }
  live.records.resize(kept);
  live.gaps = false;
}

size_t AnimationSystem::LiveCount() {
  size_t n = 0;
  for (const LayerRecord& r : Live().records) n += r.owner ? 1 : 0;
  return n;
}

LayerRecord& AnimationSystem::Record(int slot) { return Live().records[size_t(slot)]; }

LayerRecord* AnimationSystem::Enlist(AnimationController& controller) {
  LiveControllers& live = Live();
  if (controller.systemSlot_ >= 0) return &live.records[size_t(controller.systemSlot_)];
  controller.systemSlot_ = int(live.records.size());
  live.records.emplace_back();
  live.records.back().owner = &controller;
  return &live.records.back();
}

void AnimationSystem::Unlist(AnimationController& controller) {
  if (controller.systemSlot_ < 0) return;
  LiveControllers& live = Live();
  live.records[size_t(controller.systemSlot_)].owner = nullptr;
  controller.systemSlot_ = -1;
  live.gaps = true;
}

}  // namespace eng
