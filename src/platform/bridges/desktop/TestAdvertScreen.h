#pragma once
// The desktop's test advert: a full-window picture with "TEST ADVERT" and a
// close button that comes alive after closeDelay seconds of real time (the
// game may be paused under it); Escape and Enter close it then too. While it
// is open it takes every pointer (its backdrop covers the window on the top
// canvas) and holds back the game's named buttons, so neither the closing
// tap nor the closing key reaches the game. Built from the template
// "templates/Ads/TestAdvert", kept across scene loads, gone when closed.
#include <functional>

#include "platform/input/InputHold.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

class UiButton;
class CanvasGroup;

class TestAdvertScreen : public Component, public PointerHandler {
 public:
  Ref<UiButton> closeButton;
  Ref<CanvasGroup> closeGroup;  // dimmed until the button is live
  float closeDelay = 1;         // seconds, unscaled

  static constexpr const char* kTemplate = "templates/Ads/TestAdvert";
  // Opens a screen; onClosed runs once when the player closes it. None when
  // the template cannot be built (the error is in the log).
  static Ref<TestAdvertScreen> Open(std::function<void()> onClosed);

  bool CloseLive() const { return shownFor_ >= closeDelay; }
  void Close();    // the player closed it (ignored until the button is live)
  void Dismiss();  // taken away without a callback (the network went)

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

  static void Bind(TypeBuilder<TestAdvertScreen>& type);

 private:
  void OnKey(std::string_view key, bool down);
  void UpdateCloseButton();

  std::function<void()> onClosed_;
  InputHold hold_;
  float shownFor_ = 0;
  bool closeAsked_ = false;
  bool closed_ = false;
};

}  // namespace eng
