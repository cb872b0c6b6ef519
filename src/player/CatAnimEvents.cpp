/*
 * Starts, freezes and labels the jump animation through the "jump_speed" parameter. The Play
 * methods set the speed to 1 and restart the state through ReplayFrom, while the frame methods go
 * through ReachSegment, which sets it to 0. Both sides share currentSegment, so a frame method
 * also decides whether a later Play call does anything. OnCreate has to run first, because it
 * finds the animator the others use.
 */
#include "player/CatAnimEvents.h"

#include "platform/animation/AnimationController.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

namespace {
constexpr const char* kJumpState = "CatJump60";
constexpr const char* kJumpSpeed = "jump_speed";
}  // namespace

void CatAnimEvents::OnCreate() { animator = Get<eng::AnimationController>(); }

void CatAnimEvents::OnUpdate() {
  eng::StateInfo state = animator->CurrentState(0);
  targetTime = state.normalizedTime;
  // Compared with the constant, not with targetStateName: another bound state name changes what is
  // replayed, but not this flag.
  targetStatePlaying = state.IsName(kJumpState);
}

void CatAnimEvents::PlayJumpBegin() {
  eng::Log::Info("PlayJumpBegin", &Object());
  if (currentSegment == "JumpBegin") return;
  animator->SetFloat(kJumpSpeed, 1);
  currentSegment = "JumpBegin";
  eng::Log::Info("PlayingJumpBegin", &Object());
  ReplayFrom(0);
}

void CatAnimEvents::PlayJumpStart() {
  eng::Log::Info("PlayJumpStart", &Object());
  // TopReachedFrame sets this same label, so after it a call here changes nothing until another
  // segment is labelled.
  if (currentSegment == "JumpStart") return;
  currentSegment = "JumpStart";
  animator->SetFloat(kJumpSpeed, 1);
  eng::Log::Info("PlayingJumpStart", &Object());
  ReplayFrom(timeStartJump);
}

void CatAnimEvents::StartJumpFrame() { ReachSegment("JumpBegin", OnStartJump); }
void CatAnimEvents::TopReachedFrame() { ReachSegment("JumpStart", OnTopReached); }
void CatAnimEvents::GroundReachedFrame() { ReachSegment("JumpMiddle", OnGroundReached); }

// Labels the segment, then holds the jump animation at this frame (when the
// jump state's speed follows "jump_speed"), then tells the subscribers.
void CatAnimEvents::ReachSegment(const char* segment, std::vector<std::function<void()>>& event) {
  currentSegment = segment;
  // Set before the subscribers run, so one that calls PlayJumpBegin on "JumpMiddle" keeps its
  // speed of 1.
  animator->SetFloat(kJumpSpeed, 0);
  // A subscriber may subscribe further ones; walk a copy.
  auto subscribers = event;
  // Calling an empty std::function throws, hence the test.
  for (auto& subscriber : subscribers)
    if (subscriber) subscriber();
}

void CatAnimEvents::ReplayFrom(float normalizedTime) { animator->CrossFade(targetStateName, 0, 0, normalizedTime); }

}  // namespace game

namespace game {

void CatAnimEvents::Bind(eng::TypeBuilder<CatAnimEvents>& type) {
  NL_FIELD(type, timeBeginJump);
  NL_FIELD(type, timeStartJump);
  NL_FIELD(type, timeMiddleJump);
  NL_FIELD(type, timeEndJump);
  NL_FIELD(type, targetStateName);
  NL_OP(type, PlayJumpBegin);
  NL_OP(type, PlayJumpStart);
  NL_OP(type, StartJumpFrame);
  NL_OP(type, TopReachedFrame);
  NL_OP(type, GroundReachedFrame);
}

}  // namespace game
