#include "platform/bridges/desktop/TestAdvertScreen.h"

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"

namespace eng {

void TestAdvertScreen::Bind(TypeBuilder<TestAdvertScreen>& type) {
  NL_FIELD(type, closeButton);
  NL_FIELD(type, closeGroup);
  NL_FIELD(type, closeDelay);
  NL_OP(type, Close);
}

Ref<TestAdvertScreen> TestAdvertScreen::Open(std::function<void()> onClosed) {
  SceneObject* tmpl = Assets::Template(kTemplate);
  if (!tmpl) {
    Log::Error(std::string("ads: the test advert cannot be shown: no template '") + kTemplate + "'");
    return nullptr;
  }
  SceneObject* copy = Clone(*tmpl);
  KeepAcrossLoads(copy);
  TestAdvertScreen* screen = copy->Get<TestAdvertScreen>();
  if (!screen) {
    Log::Error(std::string("ads: the template '") + kTemplate + "' has no TestAdvertScreen at its root");
    Destroy(copy);
    return nullptr;
  }
  screen->onClosed_ = std::move(onClosed);
  if (screen->closeButton) {
    Ref<TestAdvertScreen> self = screen;
    // The listener holds a Ref and looks it up at click time, so a click after the screen has gone
    // does nothing.
    screen->closeButton->AddClickListener([self] {
      if (TestAdvertScreen* live = self.Get()) live->Close();
    });
  }
  // Sets the button's look before the first update; with a positive closeDelay it starts dimmed.
  screen->UpdateCloseButton();
  Log::Info("ads: the test advert is showing");
  return screen;
}

void TestAdvertScreen::OnEnable() {
  Ref<TestAdvertScreen> self = this;
  hold_ = InputHold([self](std::string_view key, bool down) {
    if (TestAdvertScreen* live = self.Get()) live->OnKey(key, down);
  });
}

void TestAdvertScreen::OnDisable() { hold_.End(); }

// Keys arrive between frames; the close itself waits for the screen's update.
void TestAdvertScreen::OnKey(std::string_view key, bool down) {
  if (down && (key == "Escape" || key == "Return" || key == "Keypad Enter") && CloseLive()) closeAsked_ = true;
}

void TestAdvertScreen::OnUpdate() {
  shownFor_ += Time::UnscaledDelta();
  UpdateCloseButton();
  if (closeAsked_) Close();
}

void TestAdvertScreen::UpdateCloseButton() {
  const bool live = CloseLive();
  if (closeButton) closeButton->interactable = live;
  if (closeGroup) closeGroup->alpha = live ? 1.0f : 0.35f;
}

void TestAdvertScreen::Close() {
  if (closed_ || !CloseLive()) return;
  // Set before Destroy, so OnDestroy returns early and the callback cannot run twice.
  closed_ = true;
  Log::Info("ads: the test advert was closed");
  hold_.End();
  // Moved to a local so the callback can run last, without touching the screen after Destroy.
  auto onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  Destroy(&Object());
  if (onClosed) onClosed();
}

// Taken away some other way (its world went): the advert still ends, so the
// network does not wait for it forever.
void TestAdvertScreen::OnDestroy() {
  if (closed_) return;
  closed_ = true;
  hold_.End();
  auto onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  if (onClosed) onClosed();
}

void TestAdvertScreen::Dismiss() {
  if (closed_) return;
  closed_ = true;
  // Dropped unrun; with closed_ set, OnDestroy will not report an end either.
  onClosed_ = nullptr;
  hold_.End();
  Destroy(&Object());
}

}  // namespace eng
