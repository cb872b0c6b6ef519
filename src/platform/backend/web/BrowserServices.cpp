#include "platform/backend/web/BrowserServices.h"

#include <emscripten.h>

#include <string>

#include "platform/device/Device.h"

namespace eng {

namespace {

// The sheet answers later (the player may cancel it); true means it opened.
EM_JS(int, nl_share, (const char* subject, const char* text), {
  if (!navigator.share) return 0;
  const data = { text : UTF8ToString(text) };
  const title = UTF8ToString(subject);
  if (title) data.title = title;
  if (navigator.canShare && !navigator.canShare(data)) return 0;
  navigator.share(data).catch(function(error) {
    if (error.name != "AbortError") console.warn("share: the share sheet failed: " + error);
  });
  return 1;
});

EM_JS(int, nl_copy, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function(error) {
    console.warn("clipboard: the text was not copied: " + error);
  });
  return 1;
});

// A new tab without a way back to this page (no opener, no referrer).
EM_JS(int, nl_open_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return 1;
});

}  // namespace

void InstallBrowserServices() {
  Device::SetSharer([](const std::string& subject, const std::string& text) {
    return nl_share(subject.c_str(), text.c_str()) != 0;
  });
  Device::SetClipboardWriter([](const std::string& text) { return nl_copy(text.c_str()) != 0; });
  Device::SetUrlOpener([](const std::string& url) { return nl_open_tab(url.c_str()) != 0; });
}

}  // namespace eng
