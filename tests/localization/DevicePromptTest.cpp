// Prompts worded for the control in use: the shipped street's game-over and
// lost-life prompts, the controls card's line and the map's hint follow the last input device as the
// player switches between keys, the mouse, a pad and touches.
#include <gtest/gtest.h>

#include <string>

#include "core/ControlsCard.h"
#include "hud/GUIManagerCat.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/TextLabel.h"
#include "world/SceneRunFixture.h"

namespace {

struct Device {
  const char* what;
  void (*press)();
  const char* gameOver;
  const char* lifeLost;
  const char* mapHint;
  const char* card;  // the controls card's line at the first countdown
};

// Presses that land on nothing (the top edge, keys and pad buttons no button takes).
void Click() {
  eng::PointerRouter::Get().Down(eng::PointerHandler::kMouse, {640, 2});
  eng::PointerRouter::Get().Up(eng::PointerHandler::kMouse, {640, 2});
}
void Touch() {
  eng::PointerRouter::Get().Down(0, {640, 2});
  eng::PointerRouter::Get().Up(0, {640, 2});
}
void Key() {
  eng::Input::PressKey("F2");
  eng::Input::ReleaseKey("F2");
}
void Pad() {
  eng::Input::PressGamepad("LeftShoulder");
  eng::Input::ReleaseGamepad("LeftShoulder");
}

const Device kDevices[] = {
    {"the mouse", Click, "CLICK TO PLAY AGAIN", "CLICK TO CONTINUE", "Click a street to start running", "click to start"},
    {"a pad", Pad, "PRESS Ⓐ TO PLAY AGAIN", "PRESS Ⓐ TO CONTINUE", "Pick a street with the D-pad, then press Ⓐ",
     "press any button to start"},
    {"a touch", Touch, "TAP TO PLAY AGAIN", "TAP TO CONTINUE", "Tap a street to start running", "tap to start"},
    {"the keyboard", Key, "PRESS SPACE TO PLAY AGAIN", "PRESS SPACE TO CONTINUE",
     "Pick a street with the arrows, then press Enter", "press any key to start"},
};

std::string TextAt(eng::SceneObject& root, const char* path) {
  eng::SceneObject* o = root.Find(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->Get<eng::TextLabel>()->Text() : "";
}

class StreetPromptsTest : public scrolling_test::SceneRunTest {
 protected:
  StreetPromptsTest() : SceneRunTest("Street") {}
};

TEST_F(StreetPromptsTest, TheGameOverLostLifeAndControlsCardPromptsFollowTheDeviceInUse) {
  Start();
  Run(5);
  game::GUIManagerCat* gui = session_->GetEngine().GetWorld().FindComponent<game::GUIManagerCat>();
  ASSERT_NE(gui, nullptr);
  game::ControlsCard* card = session_->GetEngine().GetWorld().FindComponent<game::ControlsCard>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Shown()) << "a fresh install's first countdown";
  EXPECT_EQ(card->footer->Get<eng::TextLabel>()->Text(), "press any key to start");
  gui->SetGameOverScreen(true);
  Run(1);
  EXPECT_EQ(TextAt(gui->Object(), "GameOverScreen/PlayAgain/Label"), "PRESS SPACE TO PLAY AGAIN")
      << "the desktop's guess before anything is pressed";
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.what);
    d.press();
    Run(2);
    EXPECT_EQ(TextAt(gui->Object(), "GameOverScreen/PlayAgain/Label"), d.gameOver);
    // The lost-life prompt shows only in its status: each showing words it afresh.
    gui->Object().Find("LifeLostPrompt/Prompt")->SetActive(true);
    EXPECT_EQ(TextAt(gui->Object(), "LifeLostPrompt/Prompt/Label"), d.lifeLost);
    gui->Object().Find("LifeLostPrompt/Prompt")->SetActive(false);
    // The card's line, as the countdown shows it again.
    card->footer->SetActive(false);
    card->panel->SetActive(true);
    card->footer->SetActive(true);
    EXPECT_EQ(card->footer->Get<eng::TextLabel>()->Text(), d.card);
    card->panel->SetActive(false);
  }
  EXPECT_EQ(Errors(), "");
}

class MapPromptsTest : public scrolling_test::SceneRunTest {
 protected:
  MapPromptsTest() : SceneRunTest("Map") {}
};

TEST_F(MapPromptsTest, TheMapsHintFollowsTheDeviceInUse) {
  Start();
  Run(5);
  eng::SceneObject* hint = nullptr;
  session_->GetEngine().GetWorld().ForEachObject([&](eng::SceneObject& o) {
    if (o.Name() == "Hint") hint = &o;
  });
  ASSERT_NE(hint, nullptr);
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.what);
    d.press();
    Run(2);
    EXPECT_EQ(hint->Get<eng::TextLabel>()->Text(), d.mapHint);
  }
  EXPECT_EQ(Errors(), "");
}

}  // namespace
