// Prompts worded for the control in use: the shipped street's game-over and
// lost-life prompts and the map's hint follow the last input device as the
// player switches between keys, the mouse, a pad and touches.
#include <gtest/gtest.h>

#include <string>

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
    {"the mouse", Click, "CLICK TO PLAY AGAIN", "CLICK TO CONTINUE", "Click a street to start running"},
    {"a pad", Pad, "PRESS Ⓐ TO PLAY AGAIN", "PRESS Ⓐ TO CONTINUE", "Pick a street with the D-pad, then press Ⓐ"},
    {"a touch", Touch, "TAP TO PLAY AGAIN", "TAP TO CONTINUE", "Tap a street to start running"},
    {"the keyboard", Key, "PRESS SPACE TO PLAY AGAIN", "PRESS SPACE TO CONTINUE",
     "Pick a street with the arrows, then press Enter"},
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

TEST_F(StreetPromptsTest, TheGameOverAndLostLifePromptsFollowTheDeviceInUse) {
  Start();
  Run(5);
  game::GUIManagerCat* gui = session_->GetEngine().GetWorld().FindComponent<game::GUIManagerCat>();
  ASSERT_NE(gui, nullptr);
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
