/*
 * Connects a component to the engine around it. Its handle is taken from the component table on
 * construction and given back on destruction, while enabling, timed sequences and delayed calls go
 * to the world of its object. Sequences and calls are filed under that handle, so the component
 * must belong to an object before it starts any.
 */
#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Sequence.h"

namespace eng {

HandleId HandleOf(const Component* component) { return component->Handle(); }

Component::Component() { handle_ = HandleTable::Components().Acquire(this); }
Component::~Component() { HandleTable::Components().Release(handle_); }

Transform& Component::GetTransform() const { return object_->GetTransform(); }
const std::string& Component::Name() const { return object_->Name(); }

std::string Component::TypeName() const { return type_ ? type_->Name() : std::string(TypeLabelOf(typeid(*this))); }

void Component::SetEnabled(bool enabled) {
  // A component not yet attached has no world to tell, so only the flag is stored.
  if (object_) object_->GetWorld().SetComponentEnabled(*this, enabled);
  else enabled_ = enabled;
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (Destroyed()) {
    Log::Error("cannot start a timed sequence on a destroyed " + TypeName());
    return {};
  }
  if (!object_->ActiveInScene()) {
    Log::Error("cannot start a timed sequence on " + TypeName() + ": its object is inactive", object_);
    return {};
  }
  return object_->GetWorld().GetScheduler().Start(Handle(), std::move(sequence));
}
void Component::StopSequence(SequenceId id) { object_->GetWorld().GetScheduler().Stop(id); }
void Component::StopAllSequences() { object_->GetWorld().GetScheduler().StopAll(Handle()); }

void Component::CallLater(std::string_view operation, float delaySeconds) { CallLater(operation, delaySeconds, OpArg()); }

void Component::CallLater(std::string_view operation, float delaySeconds, const OpArg& arg) {
  // The name is looked up now, so an unknown operation is logged at the call and not after the
  // delay.
  const OpInfo* op = type_ ? type_->FindOp(operation) : nullptr;
  if (!op) {
    Log::Error(TypeName() + " has no operation '" + std::string(operation) + "' to call later", object_);
    return;
  }
  if (destroyed_) return;
  object_->GetWorld().GetScheduler().CallLater(Handle(), CallEpoch(), *op, arg, delaySeconds);
}

// Leaves the scheduler alone: each call was queued with the epoch of its moment, so calls queued
// under 1 no longer match once this is 2.
void Component::CancelAllCalls() { ++callEpoch_; }

}  // namespace eng
