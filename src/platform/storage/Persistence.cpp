#include "platform/storage/Persistence.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <utility>

#include "platform/base/Log.h"

namespace {
std::function<void()>& Pending() {
  static std::function<void()> ready;
  return ready;
}
}  // namespace

// The browser: IDBFS over the folder. Writes run one at a time; one asked for
// while another runs follows it, so the last change always reaches the store.
// The page being hidden writes too: the game's frames stop then.
EM_JS(void, nl_mount_folder, (const char* folder), {
  const path = UTF8ToString(folder);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  const store = { path : path, busy : false, again : false };
  store.flush = function() {
    if (store.busy) { store.again = true; return; }
    store.busy = true;
    FS.syncfs(false, function(error) {
      if (error) console.warn("storage: the data could not be saved (" + error + ")");
      store.busy = false;
      if (store.again) { store.again = false; store.flush(); }
    });
  };
  Module.nlStore = store;
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState == "hidden") store.flush();
  });
  window.addEventListener("pagehide", store.flush);
  FS.syncfs(true, function(error) {
    if (error) console.warn("storage: the saved data could not be read (" + error + "); starting afresh");
    _nl_storage_loaded();
  });
});
EM_JS(void, nl_flush_folder, (), {
  if (Module.nlStore) Module.nlStore.flush();
});

extern "C" EMSCRIPTEN_KEEPALIVE void nl_storage_loaded() {
  eng::Log::Info("storage: the saved data is loaded from the browser's storage");
  if (auto ready = std::exchange(Pending(), nullptr)) ready();
}

namespace eng {

void Persistence::Mount(const std::string& folder, std::function<void()> ready) {
  Pending() = std::move(ready);
  nl_mount_folder(folder.c_str());
}

void Persistence::Flush() { nl_flush_folder(); }

}  // namespace eng
#else
namespace eng {

void Persistence::Mount(const std::string&, std::function<void()> ready) {
  if (ready) ready();
}

void Persistence::Flush() {}

}  // namespace eng
#endif
