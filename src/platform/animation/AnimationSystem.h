#pragma once
// Advances every running animation controller once a frame, at the animation
// step (after the timed sequences, before drawing), on scaled time. Add one to
// the engine; controllers join it while they are enabled on an active object.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/EngineSystem.h"

namespace eng {

class AnimationController;
class Component;
class FrameValue;
struct StateDef;

// What a frame reads and writes of a controller's first layer, packed into one
// cache line so that the walk over thousands of them stays in a few streams.
// The rest of a controller (other layers, cross-fades, parameters, bindings,
// names) stays in the component. A layer that `slow` marks (a cross-fade, a
// transition to test, tracks, more layers, a new path, targets to find) is
// stepped by its controller; the others by the walk itself.
struct alignas(64) LayerRecord {
  AnimationController* owner = nullptr;  // none: a controller that left during the walk
  const StateDef* def = nullptr;         // the state playing, or none
  double time = 0;                       // seconds into the state at its speed
  double speed = 0;                      // the state's speed times its speed parameter
  // The frame this layer showed last; none: show the next one. A frame is
  // shown when it changes, so a sprite other code sets stays until then.
  const FrameValue* shown = nullptr;
  Component* frameTarget = nullptr;      // what shows the state's frames; none when it is missing or gone
  void (*setFrame)(Component&, const FrameValue&) = nullptr;
  int32_t state = -1;
  uint8_t slow = 1;
};
static_assert(sizeof(LayerRecord) == 64, "a controller's first layer fits one cache line");

// One engine's running controllers (see base/Service.h), one record each, in
// the order they joined. A controller leaving in the middle of a frame leaves
// a gap, closed after the walk, so that the walk never skips or repeats one.
struct LiveControllers {
  std::vector<LayerRecord> records;
  bool gaps = false;
  uint64_t releasesSeen = 0;  // HandleReleases() when the records' targets were last checked
};

class AnimationSystem : public EngineSystem {
 public:
  void Animate(float delta) override;

  // Controllers running now.
  static size_t LiveCount();

 private:
  friend class AnimationController;
  static LayerRecord* Enlist(AnimationController& controller);
  static void Unlist(AnimationController& controller);
  static LayerRecord& Record(int slot);
  static void CheckTargets(LiveControllers& live);
  static void Close(LiveControllers& live);
};

}  // namespace eng
