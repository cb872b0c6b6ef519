// Focus and background news reach listeners at the next frame's input step.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/device/AppLifecycle.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

using AppLifecycleTest = testing_support::PresentationTest;

TEST_F(AppLifecycleTest, ListenersHearWhatHappenedAtTheNextFrameInOrder) {
  std::vector<AppEvent> heard;
  int token = AppLifecycle::Subscribe([&](AppEvent e) { heard.push_back(e); });
  AppLifecycle::Post(AppEvent::FocusLost);
  AppLifecycle::Post(AppEvent::FocusLost);  // no news
  AppLifecycle::Post(AppEvent::EnteredBackground);
  EXPECT_TRUE(heard.empty());
  // Posting changes the state at once, so these answers are already new while the listeners still
  // wait for the frame.
  EXPECT_FALSE(AppLifecycle::HasFocus());
  EXPECT_TRUE(AppLifecycle::InBackground());
  Frame();
  // Three posts make two events, as the second FocusLost changed nothing.
  EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::EnteredBackground}));
  EXPECT_TRUE(testing_support::Mentions(log, "app: focus lost"));

  // The listener holds heard by reference, so it must be gone before this test returns.
  AppLifecycle::Unsubscribe(token);
  AppLifecycle::Post(AppEvent::FocusGained);
  Frame();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AppLifecycleTest, AFailingListenerEndsOnlyItsOwnCall) {
  int told = 0;
  int first = AppLifecycle::Subscribe([](AppEvent) { throw std::runtime_error("broken pause"); });
  // Declared ahead of the call because the listener captures it by reference and reads the token
  // only when it is told.
  int second = 0;
  second = AppLifecycle::Subscribe([&](AppEvent) {
    ++told;
    AppLifecycle::Unsubscribe(second);  // leaving while being told is fine
  });
  AppLifecycle::Post(AppEvent::FocusLost);
  AppLifecycle::Post(AppEvent::FocusGained);
  Frame();
  // It left during FocusLost, so FocusGained from the same frame no longer reaches it.
  EXPECT_EQ(told, 1);
  // The first listener throws for both events and is logged each time. Throwing does not
  // unsubscribe it, nor keep the second listener from hearing the first event.
  EXPECT_EQ(testing_support::MentionCount(log, "broken pause"), 2);
  AppLifecycle::Unsubscribe(first);
}

}  // namespace
