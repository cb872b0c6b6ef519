#pragma once
// The jump animation's timing, beside the cat's animation controller: the
// take-off point the cat waits for, the jump segment reached last, frame
// callbacks that freeze the jump through "jump_speed", and replays of the
// jump state from its start or from its take-off point.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class AnimationController;
}

namespace game {

class CatAnimEvents : public eng::Component {
 public:
  using StartJump = std::function<void()>;
  using TopReached = std::function<void()>;
  using GroundReached = std::function<void()>;

  // Subscribers are called in subscription order.
  std::vector<StartJump> OnStartJump;
  std::vector<TopReached> OnTopReached;
  std::vector<TopReached> OnGroundReached;  // raised with the top-reached notification type

  eng::Ref<eng::AnimationController> animator;  // on the same object, found when created
  float timeBeginJump = 0;
  // Seconds from the jump command to the take-off, and the fraction of the
  // jump clip from which PlayJumpStart replays the jump.
  float timeStartJump = 0;
  float timeMiddleJump = 0;
  float timeEndJump = 0;
  std::string targetStateName = "CatJump60";
  bool targetStatePlaying = false;  // layer 0 is in "CatJump60"; for inspection
  float targetTime = 0;             // normalised time of layer 0's state; for inspection
  std::string currentSegment = "None";

  void OnCreate() override;
  void OnUpdate() override;

  void PlayJumpBegin();
  void PlayJumpStart();
  void StartJumpFrame();
  void TopReachedFrame();
  void GroundReachedFrame();

  static void Bind(eng::TypeBuilder<CatAnimEvents>& type);

 private:
  void ReachSegment(const char* segment, std::vector<std::function<void()>>& event);
  void ReplayFrom(float normalizedTime);
};

}  // namespace game
