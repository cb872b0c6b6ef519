#pragma once
// The process-wide bus of named events without arguments. A listener is one
// operation of one component; two listeners made separately for the same
// component and operation are equal, so a component can register when enabled
// and remove itself when disabled with a fresh listener each time.
// The map of names lives for the whole process and outlasts scenes: a listener
// whose component is gone is skipped and dropped, never called.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Component.h"

namespace game {

class EventListener {
 public:
  using Operation = void (eng::Component::*)();

  // B is the class that declares the operation: C itself or one of its bases.
  template <class C, class B>
  EventListener(C* target, void (B::*operation)())
      : target_(target ? target->Handle() : eng::HandleId{}),
        operation_(static_cast<Operation>(operation)) {
    static_assert(std::is_base_of_v<eng::Component, B>, "listeners are operations of components");
    static_assert(std::is_base_of_v<B, C>, "the operation must belong to the target's class");
  }

  bool operator==(const EventListener& other) const {
    return target_ == other.target_ && operation_ == other.operation_;
  }
  eng::Component* Target() const;
  // Calls the operation; false when the component is gone.
  bool Invoke() const;

 private:
  eng::HandleId target_;
  Operation operation_;
};

class EventManager {
 public:
  static void StartListening(std::string_view eventName, const EventListener& listener);
  static void StopListening(std::string_view eventName, const EventListener& listener);
  static void TriggerEvent(std::string_view eventName);

  template <class C, class B>
  static void StartListening(std::string_view eventName, C* target, void (B::*operation)()) {
    StartListening(eventName, EventListener(target, operation));
  }
  template <class C, class B>
  static void StopListening(std::string_view eventName, C* target, void (B::*operation)()) {
    StopListening(eventName, EventListener(target, operation));
  }

  // Whether a name has an entry, and how many listeners it holds (for diagnostics and tests).
  static bool HasEvent(std::string_view eventName);
  static size_t ListenerCount(std::string_view eventName);
};

}  // namespace game
