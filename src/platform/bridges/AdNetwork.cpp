/*
 * Carries SDK reports from whichever thread makes them to the game's listeners on the main thread.
 * Report posts a closure holding the network's id; when the mailbox runs it, Resolve turns the id
 * into a live network or null, and Hear updates the state, writes the trace and calls the
 * listeners. Requests go the other way, straight to the SDK's virtual methods, but only after the
 * first Ready has been heard.
 */
#include "platform/bridges/AdNetwork.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/base/Service.h"
#include "platform/base/Trace.h"
#include "platform/scene/Component.h"

namespace eng {

namespace {

// Live networks by id, so that a report posted by an SDK thread finds its
// network only while it exists. Process-wide like the handle tables: ids are
// never reused, and reports are resolved on the main thread.
struct LiveNetworks {
  // Guards both the map and the counter below.
  std::mutex mutex;
  std::unordered_map<uint64_t, AdNetwork*> byId;
  uint64_t nextId = 1;
};
LiveNetworks& Live() {
  static LiveNetworks live;
  return live;
}

// Null once the destructor has erased the id. The lock covers the lookup alone, not the caller's
// use of the pointer.
AdNetwork* Resolve(uint64_t id) {
  LiveNetworks& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  auto it = live.byId.find(id);
  return it == live.byId.end() ? nullptr : it->second;
}

// Stops an exception at the listener that threw it, so the loops below go on to the next listener.
template <class F> void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("ads: a listener of '") + what + "' failed: " + e.what());
  } catch (...) {
    Log::Error(std::string("ads: a listener of '") + what + "' failed");
  }
}

}  // namespace

const char* AdNoticeName(AdNotice notice) {
  switch (notice) {
    case AdNotice::Ready: return "ready";
    case AdNotice::Loaded: return "loaded";
    case AdNotice::Failed: return "failed";
    case AdNotice::Opened: return "shown";
    case AdNotice::Clicked: return "clicked";
    case AdNotice::Closed: return "closed";
    case AdNotice::SdkFailed: return "sdk failed";
  }
  // Reached only by a value outside the enum, since every enumerator returns above.
  return "?";
}

AdNetwork::AdNetwork(MainThreadMailbox& mailbox) : poster_(mailbox.MakePoster()) {
  LiveNetworks& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  id_ = live.nextId++;
  live.byId[id_] = this;
}

AdNetwork::~AdNetwork() {
  LiveNetworks& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  live.byId.erase(id_);
}

AdNetwork* AdNetwork::Current() { return ServiceSlot<AdNetwork>::Find(); }

void AdNetwork::Initialize() {
  if (started_) {
    Log::Info("ads: the ad network is already started; initialising again does nothing");
    return;
  }
  // Set before the SDK is called, so a start that fails is not tried again by a second Initialize.
  started_ = true;
  Log::Info("ads: starting the ad network");
  StartSdk();
}

// An empty Ref alone cannot tell a vanished owner from one that was never given; `owned` keeps the
// two apart.
bool AdNetwork::OwnerGone(const Listener& l) const { return l.owned && !l.owner; }

int AdNetwork::OnReady(const Component* owner, std::function<void()> listener) {
  const int token = nextToken_++;
  listeners_.push_back({token, true, Ref<Component>(const_cast<Component*>(owner)), owner != nullptr,
                        std::move(listener), {}});
  // Ready was heard before: the late listener hears it at the next delivery.
  if (initialized_) {
    // Posted rather than called here, so the listener never runs inside its own subscription. The
    // token limits the delivery to this one listener.
    poster_.Post([id = id_, token] {
      if (AdNetwork* n = Resolve(id)) n->TellReady(token);
    }, "a late ready notification");
  }
  return token;
}

// These listeners hear every notice, Ready included, but one that subscribes after Ready is not
// told of it later.
int AdNetwork::OnNotice(const Component* owner, std::function<void(AdNotice, const std::string&)> listener) {
  const int token = nextToken_++;
  listeners_.push_back({token, false, Ref<Component>(const_cast<Component*>(owner)), owner != nullptr, {},
                        std::move(listener)});
  return token;
}

// The blanked entry stays in the list until the next Hear sweeps it out. An unknown token changes
// nothing.
void AdNetwork::Unsubscribe(int token) {
  // Blanked, not erased: a listener may unsubscribe while being told.
  for (Listener& l : listeners_)
    if (l.token == token) l.onReady = nullptr, l.onNotice = nullptr;
}

bool AdNetwork::IsLoaded() const { return initialized_ && SdkHasLoaded(); }

void AdNetwork::RequestLoad() {
  if (!initialized_) return;
  Trace::Record("ad", {{"what", "request"}});
  SdkLoad();
}

void AdNetwork::Show() {
  if (!initialized_ || Showing() || !SdkHasLoaded()) return;
  SdkShow();
}

void AdNetwork::Report(AdNotice notice, std::string detail) {
  // The closure owns the detail text, so it outlives the SDK's call.
  poster_.Post([id = id_, notice, detail = std::move(detail)] {
    if (AdNetwork* n = Resolve(id)) n->Hear(notice, detail);
  }, std::string("the ad notification '") + AdNoticeName(notice) + "'");
}

void AdNetwork::TellReady(int token) {
  // Walks by index because a listener that subscribes can reallocate the vector, which would break
  // an iterator.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].token != token || !listeners_[i].onReady || OwnerGone(listeners_[i])) continue;
    auto call = listeners_[i].onReady;  // a copy: the list may grow meanwhile
    Guarded("ready", call);
  }
}

void AdNetwork::Hear(AdNotice notice, const std::string& detail) {
  if (notice == AdNotice::Ready) {
    // Leaves before the trace and the listeners, so a repeated Ready has no effect at all.
    if (initialized_) return;  // an SDK that says it twice
    initialized_ = true;
  }
  // Clicks are kept out of the trace, yet listeners still hear them below.
  if (notice != AdNotice::Clicked) {
    // Both failures share the trace word "failed"; the log line below tells them apart as "failed"
    // and "sdk failed".
    if (detail.empty()) Trace::Record("ad", {{"what", notice == AdNotice::SdkFailed ? "failed" : AdNoticeName(notice)}});
    else Trace::Record("ad", {{"what", notice == AdNotice::SdkFailed ? "failed" : AdNoticeName(notice)},
                              {"detail", std::string_view(detail)}});
  }
  if (notice == AdNotice::Failed || notice == AdNotice::SdkFailed)
    Log::Info(std::string("ads: ") + AdNoticeName(notice) + (detail.empty() ? "" : ": " + detail));
  // Sweeps before the loop, since erasing during it would shift the indexes and skip listeners.
  std::erase_if(listeners_, [this](const Listener& l) { return (!l.onReady && !l.onNotice) || OwnerGone(l); });
  for (size_t i = 0; i < listeners_.size(); ++i) {
    Listener& l = listeners_[i];
    if (OwnerGone(l)) continue;
    if (l.ready && notice == AdNotice::Ready && l.onReady) {
      // Copied first, and `l` is not touched after the call: a listener that subscribes may move
      // the vector's storage and leave the reference dangling.
      auto call = l.onReady;
      Guarded("ready", call);
    } else if (!l.ready && l.onNotice) {
      auto call = l.onNotice;
      Guarded(AdNoticeName(notice), [&] { call(notice, detail); });
    }
  }
}

}  // namespace eng
