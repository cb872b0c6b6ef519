#include "core/EventManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/base/HandleTable.h"

namespace game {

eng::Component* EventListener::Target() const {
  return static_cast<eng::Component*>(eng::HandleTable::Components().Resolve(target_));
}

bool EventListener::Invoke() const {
  eng::Component* target = Target();
  if (!target || target->Destroyed()) return false;
  (target->*operation_)();
  return true;
}

namespace {

struct Event {
  std::vector<EventListener> listeners;  // in the order they were added
};

using EventMap = std::map<std::string, Event, std::less<>>;

// Created on first use and never cleared: it lives as long as the process.
EventMap& Events() {
  static EventMap events;
  return events;
}

Event* Find(std::string_view eventName) {
  EventMap& events = Events();
  auto it = events.find(eventName);
  return it == events.end() ? nullptr : &it->second;
}

bool IsGone(const EventListener& listener) {
  eng::Component* target = listener.Target();
  return !target || target->Destroyed();
}

// Each raise walks its own copy of the list, so listeners that register or
// remove listeners meanwhile leave that raise alone. Copies are kept per
// nesting depth and reused, so raising allocates nothing once warmed up; a
// deque keeps the outer copies in place while a nested raise adds one.
class Snapshots {
 public:
  std::vector<EventListener>& Take(const std::vector<EventListener>& from) {
    if (depth_ == copies_.size()) copies_.emplace_back();
    std::vector<EventListener>& copy = copies_[depth_++];
    copy.assign(from.begin(), from.end());
    return copy;
  }
  void Give() { copies_[--depth_].clear(); }

 private:
  std::deque<std::vector<EventListener>> copies_;
  size_t depth_ = 0;
};

Snapshots& RaiseSnapshots() {
  static Snapshots snapshots;
  return snapshots;
}

void DropGone(Event& event) {
  auto& list = event.listeners;
  list.erase(std::remove_if(list.begin(), list.end(), IsGone), list.end());
}

}  // namespace

void EventManager::StartListening(std::string_view eventName, const EventListener& listener) {
  if (Event* event = Find(eventName)) {
    event->listeners.push_back(listener);
    return;
  }
  Events().emplace(std::string(eventName), Event{{listener}});
}

void EventManager::StopListening(std::string_view eventName, const EventListener& listener) {
  Event* event = Find(eventName);
  if (!event) return;
  auto& list = event->listeners;
  list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void EventManager::TriggerEvent(std::string_view eventName) {
  eng::Trace::Record("event", {{"name", eventName}});
  Event* event = Find(eventName);
  if (!event) return;
  DropGone(*event);
  Snapshots& snapshots = RaiseSnapshots();
  std::vector<EventListener>& raise = snapshots.Take(event->listeners);
  struct GiveBack {
    Snapshots& snapshots;
    ~GiveBack() { snapshots.Give(); }
  } giveBack{snapshots};
  // A listener destroyed by an earlier one in this raise is skipped.
  for (const EventListener& listener : raise) listener.Invoke();
}

bool EventManager::HasEvent(std::string_view eventName) { return Find(eventName) != nullptr; }

size_t EventManager::ListenerCount(std::string_view eventName) {
  const Event* event = Find(eventName);
  return event ? event->listeners.size() : 0;
}

}  // namespace game
