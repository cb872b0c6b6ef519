#pragma once
// Writes an animation controller's pose into the properties its clips drive.
// Each binding of the controller asset (a path and a property) is found once
// on the animated object's family, its rest value kept; a layer's pose is
// the clips' values mixed by weight (a cross-fade's sides), discrete values
// from the side that weighs at least half, and the rest value where the
// weights fall short of one. A layer of weight below one mixes its pose into
// the values the layers before it left.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Clip.h"
#include "platform/scene/Animatable.h"
#include "platform/scene/Ref.h"

namespace eng {

class ControllerAsset;
class SceneObject;
struct BindingDef;
struct StateDef;

class PoseWriter {
 public:
  // A new asset: its bindings, none found yet.
  void Reset(size_t bindings);
  // Finds every binding's target below the object; a missing one is told
  // once, naming the controller at `controllerPath`.
  void Resolve(const ControllerAsset& asset, SceneObject& object, const std::string& controllerPath);

  // A layer that is not blending shows its state's frame at once.
  void WriteFrame(const StateDef& state, double time);
  // A layer that is not blending: its state's values written as they are,
  // mixed only by the layer's weight.
  void WriteDirect(const ControllerAsset& asset, const StateDef& state, double time, float layerWeight);
  // What shows a binding's frames now, with the call that shows one; none
  // when it was not found or is gone.
  Component* FrameTarget(size_t binding, void (*&setFrame)(Component&, const FrameValue&));

  // One layer's pose: Begin, Accumulate each side, then Write.
  void Begin();
  void Accumulate(const StateDef& state, double time, float weight, bool frames = true);
  void Write(const ControllerAsset& asset, float layerWeight);

 private:
  struct BindingRun {
    ObjectRef object;
    Ref<Component> component;
    const AnimatableInfo* field = nullptr;  // none for the object's own properties
    bool resolved = false, restTaken = false, warned = false;
    float rest[4] = {0, 0, 0, 0};
    bool restActive = true;
    FrameValue restFrame;
    uint32_t stamp = 0;
    float sum[4] = {0, 0, 0, 0};
    float weight = 0, best = -1;
    const FrameValue* frame = nullptr;
    bool on = false;
    // The targets as pointers, good while no handle was freed since `seen`.
    SceneObject* objectPtr = nullptr;
    Component* componentPtr = nullptr;
    uint64_t seen = UINT64_MAX;
  };

  BindingRun& Touch(uint16_t binding);
  static void Refresh(BindingRun& run);
  static void ShowFrame(BindingRun& run, const FrameValue& frame);
  void Resolve(BindingRun& run, const BindingDef& def, SceneObject& root, const std::string& controllerPath);
  void WriteOne(BindingRun& run, const BindingDef& def, float layerWeight);

  std::vector<BindingRun> bindings_;
  std::vector<uint16_t> touched_;
  uint32_t stamp_ = 0;
};

}  // namespace eng
