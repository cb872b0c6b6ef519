/*
 * Keeps one flag per tag slot and folds the three into Avoid. Begin and continue contacts both go
 * through Enter, so a flag cleared when one object leaves is set again by the next continuing
 * contact of another with the same tag.
 */
#include "hazards/AvoidCollider.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace game {

namespace {
// The empty check comes first: without it an unset slot would match an object whose own tag is
// empty.
bool Matches(const std::string& tag, const std::string& wanted) { return !wanted.empty() && tag == wanted; }
}  // namespace

bool AvoidCollider::isForAvoiding(const eng::Collider& other) const {
  const std::string& tag = other.Object().Tag();
  return Matches(tag, tag1) || Matches(tag, tag2) || Matches(tag, tag3);
}

void AvoidCollider::Enter(const eng::Collider& other) {
  if (!isForAvoiding(other)) return;
  const std::string& tag = other.Object().Tag();
  if (Matches(tag, tag1)) active1 = true;
  if (Matches(tag, tag2)) active2 = true;
  if (Matches(tag, tag3)) active3 = true;
  Avoid = active1 || active2 || active3;
}

void AvoidCollider::OnTriggerEnd(eng::Collider& other) {
  if (!isForAvoiding(other)) return;
  const std::string& tag = other.Object().Tag();
  if (Matches(tag, tag1)) active1 = false;
  if (Matches(tag, tag2)) active2 = false;
  if (Matches(tag, tag3)) active3 = false;
  // All three, as the rule has it: anything still inside turns it back on at
  // its next continuing contact.
  Avoid = active1 && active2 && active3;
}

// Clears the flags along with the result, so contacts open at this moment do not carry over into
// the next activation.
void AvoidCollider::OnDisable() { active1 = active2 = active3 = Avoid = false; }

void AvoidCollider::Bind(eng::TypeBuilder<AvoidCollider>& type) {
  NL_FIELD(type, tag1);
  NL_FIELD(type, tag2);
  NL_FIELD(type, tag3);
  NL_FIELD(type, active1);
  NL_FIELD(type, active2);
  NL_FIELD(type, active3);
  NL_FIELD(type, Avoid);
}

}  // namespace game
