#pragma once
// Plays clips in states of a controller asset, driven by parameters.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace eng {

enum class ParamType { Float, Int, Bool, Trigger };

struct ParamInfo {
  std::string name;
  ParamType type;
};

struct StateInfo {
  std::string name;
  float normalizedTime = 0;  // 0 at the start, 1 at the end of the first loop, growing past 1
  bool IsName(std::string_view n) const { return name == n; }
};

class AnimationController : public Component {
 public:
  std::string controller;  // asset path of the controller, e.g. "animations/cat"

  const std::vector<ParamInfo>& Parameters() const;
  bool HasParameter(std::string_view name, ParamType type) const;
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  StateInfo CurrentState(int layer = 0) const;
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void CrossFade(std::string_view state, float transitionSeconds, int layer = 0, float normalizedTime = 0);
};

}  // namespace eng
