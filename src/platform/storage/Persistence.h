#pragma once
// Where files outlive the process. On the desktop a folder on disk already
// does; in the browser the data folder is a folder in memory, mounted over
// the page's IndexedDB: its stored contents are loaded before the game reads
// them, and what changed is written back after every save and when the page
// is hidden.
#include <functional>
#include <string>

namespace eng {

class Persistence {
 public:
  // Makes `folder` persistent and calls `ready` once its stored contents are
  // there (on the desktop: at once, before returning).
  static void Mount(const std::string& folder, std::function<void()> ready);
  // Writes what changed in the mounted folder to where it persists; nothing
  // to do on the desktop.
  static void Flush();
};

}  // namespace eng
