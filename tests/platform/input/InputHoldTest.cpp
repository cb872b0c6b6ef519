// An input hold holds back the named buttons and hands the keys to its owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputHold.h"
#include "support/EngineFixture.h"

namespace {

// A fresh engine: its buttons start up and unheld.
class InputHoldTest : public testing_support::EngineTest {
 protected:
  void Poll() { eng::Input::Poll(); }
};

TEST_F(InputHoldTest, UnderAHoldButtonsReadUpAndWhatWasPressedUnderItStaysSilent) {
  eng::Input::Press("Left");  // held before the hold
  Poll();
  ASSERT_TRUE(eng::Input::Button("Left"));
  {
    eng::InputHold hold = eng::InputHold::Begin();
    Poll();
    EXPECT_FALSE(eng::Input::Button("Left"));
    eng::Input::Press("MainAction");
    Poll();
    EXPECT_FALSE(eng::Input::ButtonDown("MainAction"));
    EXPECT_FALSE(eng::Input::Button("MainAction"));
  }
  Poll();
  EXPECT_TRUE(eng::Input::Button("Left"));          // still held by its source
  EXPECT_FALSE(eng::Input::Button("MainAction"));   // pressed under the hold: quiet...
  eng::Input::Release("MainAction");
  Poll();
  EXPECT_FALSE(eng::Input::ButtonUp("MainAction"));  // ...until it is let go, without an edge
  eng::Input::Press("MainAction");
  Poll();
  EXPECT_TRUE(eng::Input::ButtonDown("MainAction"));  // and live again after
}

TEST_F(InputHoldTest, TheNewestHoldHearsTheKeysAndHoldsNest) {
  std::vector<std::string> outer, inner;
  eng::InputHold a([&](std::string_view key, bool down) { outer.push_back(std::string(key) + (down ? "+" : "-")); });
  {
    eng::InputHold b([&](std::string_view key, bool down) { inner.push_back(std::string(key) + (down ? "+" : "-")); });
    eng::Input::PressKey("Escape");
    eng::Input::ReleaseKey("Escape");
  }
  eng::Input::PressKey("Return");
  Poll();
  EXPECT_EQ(inner, (std::vector<std::string>{"Escape+", "Escape-"}));
  EXPECT_EQ(outer, (std::vector<std::string>{"Return+"}));
  EXPECT_TRUE(eng::Input::Held());
  EXPECT_FALSE(eng::Input::ButtonDown("MainAction"));
  a.End();
  EXPECT_FALSE(eng::Input::Held());
}

// A menu panel's hold lets the menu buttons through: the shared key's game
// button stays held back, and a hold without the list over it (an advert)
// holds the menu buttons back too.
TEST_F(InputHoldTest, AHoldLetsThroughOnlyWhatEveryHoldOnLetsThrough) {
  eng::InputHold panel(eng::Input::KeyListener{}, {"UiSubmit"});
  eng::Input::Press("UiSubmit");
  eng::Input::Press("MainAction");  // the same key's other button
  Poll();
  EXPECT_TRUE(eng::Input::ButtonDown("UiSubmit"));
  EXPECT_FALSE(eng::Input::ButtonDown("MainAction"));
  eng::Input::Release("UiSubmit");
  eng::Input::Release("MainAction");
  Poll();
  EXPECT_TRUE(eng::Input::ButtonUp("UiSubmit"));
  EXPECT_FALSE(eng::Input::ButtonUp("MainAction"));  // pressed under the hold: no edge
  {
    eng::InputHold advert = eng::InputHold::Begin();
    eng::Input::Press("UiSubmit");
    Poll();
    EXPECT_FALSE(eng::Input::ButtonDown("UiSubmit"));
  }
  eng::Input::Release("UiSubmit");
  Poll();
  EXPECT_FALSE(eng::Input::ButtonUp("UiSubmit"));  // pressed under the advert: quiet until let go
  eng::Input::Press("UiSubmit");
  Poll();
  EXPECT_TRUE(eng::Input::ButtonDown("UiSubmit"));
}

}  // namespace
