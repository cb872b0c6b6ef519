#pragma once
// What the app's window and the system tell the game: focus lost or regained,
// the app sent to the background (minimised, another app in front) or back.
// Backends post what happened; listeners hear it at the next frame's input
// step, in order. A listener that throws ends only its own call.
#include <functional>
#include <vector>

namespace eng {

enum class AppEvent { FocusLost, FocusGained, EnteredBackground, EnteredForeground };
const char* AppEventName(AppEvent event);

// One engine's listeners and app state (see base/Service.h).
struct AppLifecycleState {
  struct Entry {
    int token;
    std::function<void(AppEvent)> listener;
  };
  std::vector<Entry> listeners;
  std::vector<AppEvent> queue, delivering;
  int nextToken = 1;
  bool focus = true;
  bool background = false;
};

class AppLifecycle {
 public:
  using Listener = std::function<void(AppEvent)>;
  // Returns a token for Unsubscribe.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int token);

  static bool HasFocus();
  static bool InBackground();

  // For backends: queue what happened; Deliver hands it to the listeners.
  static void Post(AppEvent event);
  static void Deliver();
};

}  // namespace eng
