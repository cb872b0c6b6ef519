#pragma once
// What an animation may drive on a component: fields its class declares
// animatable where it binds its fields (see TypeRegistry.h), either a run of
// floats (a float, a vector, a colour) or a sprite frame. Animation reaches
// them through these accessors alone, so it needs no knowledge of the classes.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace eng {

class Component;

// A sprite frame as a clip holds it: made by the module that loads pictures,
// read back by the property that shows them; opaque in between.
class FrameValue {
 public:
  FrameValue() = default;
  template <class T>
  FrameValue(std::shared_ptr<T> held) : held_(std::move(held)), type_(&typeid(T)) {}  // NOLINT: implicit on purpose
  const void* Get() const { return held_.get(); }
  bool operator==(const FrameValue& o) const { return held_ == o.held_; }
  // The held value when it is a T, else none.
  template <class T>
  std::shared_ptr<T> As() const {
    if (!held_ || *type_ != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(std::const_pointer_cast<void>(held_));
  }

 private:
  std::shared_ptr<const void> held_;
  const std::type_info* type_ = &typeid(void);
};

enum class AnimatableKind : uint8_t { Floats, Frame };

struct AnimatableInfo {
  std::string name;
  AnimatableKind kind = AnimatableKind::Floats;
  int channels = 0;                           // floats in a row; 0 for a frame
  float* (*floats)(Component&) = nullptr;     // the first of the channels
  FrameValue (*frame)(Component&) = nullptr;  // the frame shown now
  // Shows a frame; assigns only when it differs from the one shown.
  void (*setFrame)(Component&, const FrameValue&) = nullptr;
};

}  // namespace eng
