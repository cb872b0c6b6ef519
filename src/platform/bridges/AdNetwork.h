#pragma once
// The ad network, as the game sees it: the SDK started once, a ready
// notification, whether an advert is loaded, a load request and a show, and
// the SDK's other notifications. Implementations fill the SDK's side (the
// desktop's simulation, the phone's SDK through the Java bridge); this class
// keeps the rules that hold for every SDK:
//   - Initialize starts the SDK once; a later call only logs.
//   - The SDK reports from its own threads (Report); the game hears every
//     notification on the main thread, at the first step of the next frame,
//     through the engine's mailbox. A report that arrives after the network
//     is gone is dropped: it carries the network's id, not a pointer.
//   - From the ready notification on, the network counts as initialised. A
//     listener that subscribes to "ready" afterwards hears it at the next
//     delivery; a listener whose component is gone is dropped.
//   - IsLoaded, RequestLoad and Show do nothing before that; Show with no
//     loaded advert, or while one is showing, does nothing.
// Each notification the main thread hears, and each load request it makes,
// is a trace record of kind "ad" (`what`: ready, request, loaded, failed,
// shown, closed).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/time/MainThreadMailbox.h"

namespace eng {

class Component;

enum class AdNotice { Ready, Loaded, Failed, Opened, Clicked, Closed, SdkFailed };
// The trace's word for a notice: "ready", "loaded", "failed", "shown", ...
const char* AdNoticeName(AdNotice notice);

class AdNetwork : public EngineSystem {
 public:
  explicit AdNetwork(MainThreadMailbox& mailbox);
  ~AdNetwork() override;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // The current engine's network (Engine::SetAdNetwork); nullptr when there is none.
  static AdNetwork* Current();

  void Initialize();
  bool Initialized() const { return initialized_; }
  // Listeners, main thread. An owner given: the listener goes with it.
  // Returns a token for Unsubscribe.
  int OnReady(const Component* owner, std::function<void()> listener);
  int OnNotice(const Component* owner, std::function<void(AdNotice, const std::string& detail)> listener);
  void Unsubscribe(int token);

  bool IsLoaded() const;
  void RequestLoad();
  void Show();
  virtual bool Showing() const { return false; }

 protected:
  // The SDK's side, called on the main thread.
  virtual void StartSdk() = 0;
  virtual bool SdkHasLoaded() const = 0;
  virtual void SdkLoad() = 0;
  virtual void SdkShow() = 0;
  // Any thread: the SDK tells something; heard on the main thread next frame.
  void Report(AdNotice notice, std::string detail = {});
  // Main thread: a notification heard now (the SDK's callback already came
  // through the mailbox, as the Java bridge's do).
  void HearNow(AdNotice notice, const std::string& detail = {}) { Hear(notice, detail); }
  MainThreadMailbox::Poster Poster() const { return poster_; }
  uint64_t Id() const { return id_; }

 private:
  struct Listener {
    int token;
    bool ready;  // a ready listener, else one of every notice
    Ref<Component> owner;
    bool owned;
    std::function<void()> onReady;
    std::function<void(AdNotice, const std::string&)> onNotice;
  };
  void Hear(AdNotice notice, const std::string& detail);
  void TellReady(int token);
  bool OwnerGone(const Listener& l) const;

  MainThreadMailbox::Poster poster_;
  uint64_t id_;
  std::vector<Listener> listeners_;
  int nextToken_ = 1;
  bool started_ = false;
  bool initialized_ = false;
};

}  // namespace eng
