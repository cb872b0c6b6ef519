#pragma once
// How a module reaches the state of the running engine. Each `Engine` owns one
// state of every module below it and, while it is the current engine, installs
// a pointer to it in the module's slot; the module's static facade
// (`Assets::Load`, `Input::ButtonDown`, ...) reads only its own slot, so no
// layer below the engine ever reads the engine. A slot holds nothing but that
// pointer: the state itself lives and dies with its engine, and a second engine
// starts from fresh state.
#include <string>

namespace eng {

[[noreturn]] void ThrowNoService(const char* what);

template <class T>
class ServiceSlot {
 public:
  static void Install(T* service) { current_ = service; }
  // Only the installed service empties the slot (a newer engine's stays).
  static void Uninstall(const T* service) {
    if (current_ == service) current_ = nullptr;
  }
  static T* Find() { return current_; }
  // The installed service; without one an error naming what was asked for.
  static T& Get(const char* what) {
    if (!current_) ThrowNoService(what);
    return *current_;
  }

 private:
  static inline T* current_ = nullptr;
};

}  // namespace eng
