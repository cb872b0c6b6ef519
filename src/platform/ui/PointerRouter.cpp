/*
 * Queues pointer events as sources report them and turns them into handler calls when Dispatch
 * runs. Each event updates a per-pointer record of position, hovered object and pressed object,
 * and HandlerAt decides which object is hit. Dispatch then repeats the hit test for pointers still
 * inside, so hover follows a changing layout. Handlers can call back into the router, so records
 * are looked up by id again rather than held across a call.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/base/Service.h"
#include "platform/input/LastInputDevice.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTraversal.h"

namespace eng {

namespace {

// PointerHandler is a separate base beside Component, hence the dynamic_cast; an inactive or
// disabled component counts as having no handler.
PointerHandler* HandlerOf(Component& c) {
  return c.ActiveAndEnabled() ? dynamic_cast<PointerHandler*>(&c) : nullptr;
}

bool HasHandler(const SceneObject& o) {
  for (size_t i = 0; i < o.ComponentCount(); ++i)
    if (HandlerOf(*o.ComponentAt(i))) return true;
  return false;
}

// An image or label with raycastTarget takes the pointer even without a handler, and so covers
// what lies beneath it.
bool TakesPointer(const SceneObject& o) {
  if (UiImage* image = o.Get<UiImage>(); image && image->Enabled() && image->raycastTarget) return true;
  if (TextLabel* label = o.Get<TextLabel>(); label && label->Enabled() && label->raycastTarget) return true;
  return HasHandler(o);
}

template <class Call> void Notify(SceneObject* target, const char* hook, Call&& call) {
  // An object no longer active in the scene gets no call, not even the exit or up that would pair
  // with an earlier enter or down.
  if (!target || !target->ActiveInScene()) return;
  // The count is read again on each turn, since a handler may change the object's components.
  for (size_t i = 0; i < target->ComponentCount(); ++i) {
    Component& c = *target->ComponentAt(i);
    if (PointerHandler* h = HandlerOf(c)) target->GetWorld().Guarded(c, hook, [&] { call(*h); });
  }
}

// Pointer positions count down from the top, UI frames up from the bottom: on a screen 1080 high,
// y 100 becomes 980.
Vec2 BottomUp(Vec2 topLeft) { return {topLeft.x, float(Screen::Height()) - topLeft.y}; }

}  // namespace

PointerRouter& PointerRouter::Get() { return ServiceSlot<PointerRouter>::Get("the pointer router"); }

PointerRouter::PointerRouter() {
  queue_.reserve(64);
  delivering_.reserve(64);
  pointers_.reserve(16);
}

SceneObject* PointerRouter::HandlerAt(Vec2 screenPixels) {
  if (!World::HasCurrent()) return nullptr;
  Vec2 p = BottomUp(screenPixels);
  SceneObject* top = nullptr;
  VisitUi([&](const UiVisit& v) {
    // Each hit replaces the one before, so the last element visited wins.
    if (v.acceptsPointer && v.frame.Contains(p) && TakesPointer(v.object)) top = &v.object;
  });
  // The climb starts from the winning element alone: if neither it nor a parent has a handler, the
  // result is nullptr, even when an element underneath has one.
  for (SceneObject* o = top; o; o = o->Parent())
    if (HasHandler(*o)) return o;
  return nullptr;
}

void PointerRouter::Down(int pointer, Vec2 at) {
  LastInputDevice::Use(pointer == PointerHandler::kMouse ? InputDevice::Mouse : InputDevice::Touch);
  // The listener hears the edge at once, before the event is queued; handlers hear it at Dispatch.
  if (edgeListener) edgeListener(pointer, true, at);
  queue_.push_back({Kind::Down, pointer, at});
}
void PointerRouter::Move(int pointer, Vec2 at) { queue_.push_back({Kind::Move, pointer, at}); }
void PointerRouter::Up(int pointer, Vec2 at) {
  if (edgeListener) edgeListener(pointer, false, at);
  queue_.push_back({Kind::Up, pointer, at});
}
void PointerRouter::Leave(int pointer) { queue_.push_back({Kind::Leave, pointer, {}}); }
// Release stores the event's position, so Cancel carries the last delivered one; a pointer not yet
// known gives 0, 0.
void PointerRouter::Cancel(int pointer) { queue_.push_back({Kind::Cancel, pointer, Position(pointer)}); }

// No exit or up is sent for what is dropped, and the press count is kept.
void PointerRouter::Reset() {
  queue_.clear();
  pointers_.clear();
}

// Adds a record for an unknown id, which can move the vector's storage: a returned reference is
// good only until the next insertion or removal.
PointerRouter::Pointer& PointerRouter::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  Pointer fresh;
  fresh.id = id;
  pointers_.push_back(fresh);
  return pointers_.back();
}

void PointerRouter::Forget(int id) {
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; }),
                  pointers_.end());
}

void PointerRouter::Hover(Pointer& p, SceneObject* target) {
  SceneObject* was = p.hover.Get();
  if (was == target) return;
  int id = p.id;
  // The id is copied and the new hover stored before any handler runs, because a handler may
  // change pointers_ and leave p dangling.
  p.hover = target;
  Notify(was, "OnPointerExit", [id](PointerHandler& h) { h.OnPointerExit(id); });
  Notify(target, "OnPointerEnter", [id](PointerHandler& h) { h.OnPointerEnter(id); });
}

void PointerRouter::Deliver(const Event& e) {
  // Handlers may queue or forget pointers: look the pointer up again after each call.
  const int id = e.pointer;
  switch (e.kind) {
    case Kind::Move: {
      Find(id).position = e.position;
      Find(id).inside = true;
      Hover(Find(id), HandlerAt(e.position));
      break;
    }
    case Kind::Down: {
      Find(id).position = e.position;
      Find(id).inside = true;
      SceneObject* target = HandlerAt(e.position);
      // Hover comes before the press, so a touch that arrives without a move still gets its enter
      // before its down.
      Hover(Find(id), target);
      Find(id).down = true;
      Find(id).pressed = target;
      // Counted even when target is null, so presses that miss the UI are included.
      ++presses_;
      Notify(target, "OnPointerDown", [id](PointerHandler& h) { h.OnPointerDown(id); });
      break;
    }
    case Kind::Up: Release(e, true); break;
    case Kind::Cancel: Release(e, false); break;
    case Kind::Leave: {
      // Keeps Dispatch from hovering at the old position. The press is kept, so a later up still
      // reaches the pressed element.
      Find(id).inside = false;
      Hover(Find(id), nullptr);
      break;
    }
  }
}

void PointerRouter::Release(const Event& e, bool click) {
  const int id = e.pointer;
  Find(id).position = e.position;
  SceneObject* pressed = Find(id).pressed.Get();
  // The press is cleared before the handlers run, so IsDown is already false inside OnPointerUp.
  Find(id).down = false;
  Find(id).pressed = nullptr;
  Notify(pressed, "OnPointerUp", [id](PointerHandler& h) { h.OnPointerUp(id); });
  // The hit test runs after the up handlers: if they hide or cover the element, no click follows.
  if (click && pressed && pressed == HandlerAt(e.position))
    Notify(pressed, "OnPointerClick", [id](PointerHandler& h) { h.OnPointerClick(id); });
  // A lifted finger is gone; the mouse stays where it is.
  if (id != PointerHandler::kMouse) {
    // A touch therefore ends with up, click if any, then exit, and its record goes last.
    Hover(Find(id), nullptr);
    Forget(id);
  }
}

void PointerRouter::Dispatch() {
  // Events that handlers queue during delivery land in queue_ and wait for the next Dispatch,
  // leaving the list being walked unchanged.
  delivering_.swap(queue_);
  queue_.clear();
  for (const Event& e : delivering_) Deliver(e);
  delivering_.clear();
  // Elements move and appear under a pointer that rests: follow them.
  for (size_t i = 0; i < pointers_.size(); ++i) {
    if (!pointers_[i].inside) continue;
    Hover(pointers_[i], HandlerAt(pointers_[i].position));
  }
}

bool PointerRouter::IsDown(int pointer) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointer) return p.down;
  return false;
}

Vec2 PointerRouter::Position(int pointer) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointer) return p.position;
  return {0, 0};
}

int PointerRouter::DownCount() const {
  return int(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.down; }));
}

}  // namespace eng
