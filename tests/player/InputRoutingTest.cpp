// The input router and the touch zones: edges in order, the continue rule of
// each control scheme, and touch zones calling the router's handlers by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/input/InputSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectLayout.h"
#include "player/PlayerFixture.h"
#include "player/TouchPanelFade.h"
#include "player/TouchZone.h"

namespace player_test {
namespace {

// Shared by the whole test program, so the character in play writes here without a test holding a
// pointer to it. What one step leaves stays until it is cleared, which the fixture's constructor
// and HooksOfFrame do.
std::vector<std::string> g_hooks;  // the action hooks called, in order

// A character that writes down every action hook it receives.
class RecordingCharacter : public game::PlayableCharacter {
 public:
  void MainActionStart() override { g_hooks.push_back("MainActionStart"); }
  void MainActionEnd() override { g_hooks.push_back("MainActionEnd"); }
  void MainActionOngoing() override { g_hooks.push_back("MainActionOngoing"); }
  void LeftStart() override { g_hooks.push_back("LeftStart"); }
  void LeftEnd() override { g_hooks.push_back("LeftEnd"); }
  void LeftOngoing() override { g_hooks.push_back("LeftOngoing"); }
  void RightStart() override { g_hooks.push_back("RightStart"); }
  void RightEnd() override { g_hooks.push_back("RightEnd"); }
  void RightOngoing() override { g_hooks.push_back("RightOngoing"); }
  void UpStart() override { g_hooks.push_back("UpStart"); }
  void UpEnd() override { g_hooks.push_back("UpEnd"); }
  void UpOngoing() override { g_hooks.push_back("UpOngoing"); }
  void DownStart() override { g_hooks.push_back("DownStart"); }
  void DownEnd() override { g_hooks.push_back("DownEnd"); }
  void DownOngoing() override { g_hooks.push_back("DownOngoing"); }
};

// A router that counts its left handler, however it is reached.
class CountingRouter : public game::InputManagerCat {
 public:
  int leftDowns = 0;
  // Overridden at the handler itself, so a key and a touch zone are both counted. The call to the
  // base class keeps the LeftStart hook reaching the character.
  void LeftButtonDown() override {
    ++leftDowns;
    InputManagerCat::LeftButtonDown();
  }
};

// Puts the recorder in the place of the base fixture's cat. A test runs a frame to bring the
// character into play, then presses buttons or touches zones and compares the hooks in order.
class InputRoutingTest : public PlayerTest {
 protected:
  InputRoutingTest() {
    eng::TypeRegistry::Get().Add<RecordingCharacter, game::PlayableCharacter>("RecordingCharacter");
    eng::TypeRegistry::Get().Add<CountingRouter, game::InputManagerCat>("CountingRouter");
    g_hooks.clear();
    eng::SceneObject* recorder = world().CreateObject("Recorder", nullptr, eng::kSceneTemplates);
    recorder->Add<eng::SpriteRenderer>();
    auto* character = recorder->Add<RecordingCharacter>();
    character->ShouldResetPosition = false;  // it has no rigid body to drift with
    // Replaces the cat template the base fixture listed, before any frame has run.
    level->PlayableCharacters = {character};
  }
  // Clears before the frame, so hooks from direct handler calls made earlier are dropped and the
  // result holds one frame's hooks.
  std::vector<std::string> HooksOfFrame() {
    g_hooks.clear();
    Frame();
    return g_hooks;
  }
  // The zone turns its binding and flags into handler names on its first frame, so further flags
  // have to be set before one runs.
  game::TouchZone* AddZone(game::TouchZone::TouchZoneActions binding, bool sendPressed = false) {
    eng::SceneObject* o = world().CreateObject("Zone", canvas);
    auto* zone = o->Add<game::TouchZone>();
    zone->TouchZoneBinding = binding;
    zone->SendPressedEvent = sendPressed;
    return zone;
  }
  using Hooks = std::vector<std::string>;
};

// Press and release are edges while held is a state: the frame of a press gives Start and Ongoing,
// the next gives Ongoing, the release gives End without Ongoing, and the frame after it gives
// nothing.
TEST_F(InputRoutingTest, DownAndHeldInOneFrameDownFirstThenHeldThenUp) {
  Frame();
  const char* buttons[] = {"MainAction", "Left", "Right", "Up", "Down"};
  for (const char* b : buttons) {
    const std::string name = b;
    Press(b);
    EXPECT_EQ(HooksOfFrame(), (Hooks{name + "Start", name + "Ongoing"})) << b;
    EXPECT_EQ(HooksOfFrame(), Hooks{name + "Ongoing"}) << b;
    Release(b);
    EXPECT_EQ(HooksOfFrame(), Hooks{name + "End"}) << b;
    EXPECT_EQ(HooksOfFrame(), Hooks{}) << b;
  }
}

TEST_F(InputRoutingTest, DownAndUpInOneFrameCallBothAndNoHeld) {
  Frame();
  Press("MainAction");
  Release("MainAction");
  EXPECT_EQ(HooksOfFrame(), (Hooks{"MainActionStart", "MainActionEnd"}));
}

TEST_F(InputRoutingTest, WithNoCharacterLeftTheHooksAreNotCalled) {
  Frame();
  // Killing the one character empties the list; the press then has nobody to go to and must pass
  // without an error in the log.
  level->KillCharacter(level->CurrentPlayableCharacters.front().Get());
  ASSERT_TRUE(level->CurrentPlayableCharacters.empty());
  Press("Right");
  EXPECT_EQ(HooksOfFrame(), Hooks{});
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(InputRoutingTest, PauseDownPausesAndResumes) {
  Frame();
  Press("Pause");
  Frame();
  EXPECT_EQ(game->Status(), Status::Paused);
  EXPECT_EQ(eng::Time::Scale(), 0);
  // Pausing works on the down edge, so the button is let go before it is pressed again. Input has
  // to be read at time scale 0 too, or the game could not resume.
  Release("Pause");
  Frame();
  Press("Pause");
  Frame();
  EXPECT_EQ(game->Status(), Status::GameInProgress);
  EXPECT_EQ(eng::Time::Scale(), 1);
}

// The continue button of each scheme, in each status, against the others.
struct ContinueCase {
  game::LevelManagerCat::Controls scheme;
  game::GameStatus status;
  const char* button;
  const char* outcome;  // "life lost", "game over", or the hook the character got
};

class ContinueRuleTest : public InputRoutingTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueRuleTest, OnlyTheSchemesContinueButtonContinues) {
  const ContinueCase& c = GetParam();
  level->ControlScheme = c.scheme;
  int lifeLost = 0, gameOver = 0;
  level->onLifeLost.push_back([&] { ++lifeLost; });
  level->onLevelLost.push_back([&] { ++gameOver; });
  Frame();
  game->SetStatus(c.status);
  Press(c.button);
  const Hooks hooks = HooksOfFrame();
  const std::string outcome = c.outcome;
  EXPECT_EQ(lifeLost, outcome == "life lost" ? 1 : 0);
  EXPECT_EQ(gameOver, outcome == "game over" ? 1 : 0);
  // A button that continues doesn't send its Start hook: MainAction in LifeLost leaves just
  // MainActionOngoing. In the other cases Start comes ahead of Ongoing, so the front of the list
  // is compared.
  if (outcome == "life lost" || outcome == "game over") EXPECT_EQ(hooks.size(), 1u) << "only the held hook";
  else EXPECT_EQ(hooks.front(), outcome);
}

using Controls = game::LevelManagerCat::Controls;
using GS = game::GameStatus;
// MainAction continues in one scheme and Left in the other, in LifeLost and in GameOver. In
// GameInProgress and Paused the continue button is an ordinary action and its Start hook arrives.
INSTANTIATE_TEST_SUITE_P(
    Schemes, ContinueRuleTest,
    ::testing::Values(ContinueCase{Controls::SingleButton, GS::LifeLost, "MainAction", "life lost"},
                      ContinueCase{Controls::SingleButton, GS::GameOver, "MainAction", "game over"},
                      ContinueCase{Controls::SingleButton, GS::LifeLost, "Left", "LeftStart"},
                      ContinueCase{Controls::SingleButton, GS::GameInProgress, "MainAction", "MainActionStart"},
                      ContinueCase{Controls::SingleButton, GS::Paused, "MainAction", "MainActionStart"},
                      ContinueCase{Controls::LeftRight, GS::LifeLost, "Left", "life lost"},
                      ContinueCase{Controls::LeftRight, GS::GameOver, "Left", "game over"},
                      ContinueCase{Controls::LeftRight, GS::LifeLost, "MainAction", "MainActionStart"},
                      ContinueCase{Controls::LeftRight, GS::GameOver, "Right", "RightStart"}),
    // Readable, stable names: the default printer would spell out the case's bytes, pointers included.
    [](const ::testing::TestParamInfo<ContinueCase>& info) {
      // Gives names such as SingleButton_0_MainAction. The index is needed because SingleButton
      // with MainAction occurs four times and test names must be unique.
      return std::string(info.param.scheme == Controls::SingleButton ? "SingleButton" : "LeftRight") + "_" +
             std::to_string(info.index) + "_" + info.param.button;
    });

TEST_F(InputRoutingTest, ATouchZoneWithDefaultFlagsSendsNoHeldMessages) {
  auto* zone = AddZone(game::TouchZone::TouchZoneActions::MainAction);
  Frame();
  EXPECT_EQ(zone->OnPointerDownAction, "MainActionButtonDown");
  EXPECT_EQ(zone->OnPointerUpAction, "MainActionButtonUp");
  EXPECT_EQ(zone->OnPointerPressedAction, "");
  // Reaches the character at once, with no frame between; the frame that follows stays silent
  // though the finger is still down.
  zone->OnPointerDown(0);
  EXPECT_EQ(g_hooks, Hooks{"MainActionStart"});
  EXPECT_EQ(HooksOfFrame(), Hooks{});
  g_hooks.clear();
  zone->OnPointerUp(0);
  EXPECT_EQ(g_hooks, Hooks{"MainActionEnd"});
}

// Two fingers give one Ongoing per frame, not two, and the first finger to lift ends it. The Start
// hooks of the touches are dropped when HooksOfFrame clears the list, so they aren't compared
// here.
TEST_F(InputRoutingTest, TwoFingersOnOneZoneShareOneFlag) {
  auto* zone = AddZone(game::TouchZone::TouchZoneActions::Right, true);
  Frame();
  zone->OnPointerDown(0);
  zone->OnPointerDown(1);
  EXPECT_EQ(HooksOfFrame(), Hooks{"RightOngoing"});
  zone->OnPointerUp(0);  // one finger still rests on the zone
  EXPECT_FALSE(zone->ZonePressed());
  EXPECT_EQ(HooksOfFrame(), Hooks{});
}

TEST_F(InputRoutingTest, MessageNamesAreFixedOnTheFirstFrame) {
  struct Case {
    int binding;
    bool down, up;
    const char* downName;
    const char* upName;
  };
  // A handler name needs both its send flag and a binding with an action: 5 with the down flag off
  // gives just DownButtonUp, and 9 gives no names even with both flags on.
  for (Case c : {Case{1, true, true, "PauseButtonDown", "PauseButtonUp"},
                 Case{5, false, true, "", "DownButtonUp"},
                 Case{4, true, false, "UpButtonDown", ""},
                 Case{9, true, true, "", ""}}) {
    auto* zone = AddZone(game::TouchZone::TouchZoneActions(c.binding));
    zone->SendDownEvent = c.down;
    zone->SendUpEvent = c.up;
    Frame();
    EXPECT_EQ(zone->OnPointerDownAction, c.downName) << c.binding;
    EXPECT_EQ(zone->OnPointerUpAction, c.upName) << c.binding;
    zone->TouchZoneBinding = game::TouchZone::TouchZoneActions::Left;  // later changes have no effect
    Frame();
    EXPECT_EQ(zone->OnPointerDownAction, c.downName) << c.binding;
  }
  // With both names empty a touch has no handler to call, and that must not count as an error.
  auto* unbound = AddZone(game::TouchZone::TouchZoneActions(9));
  Frame();
  unbound->OnPointerDown(0);
  unbound->OnPointerUp(0);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// A touch reaches the zone through the pointer router, and the zone and the
// key reach the same handler of the router.
TEST_F(InputRoutingTest, ATouchAndAKeyReachTheSameHandler) {
  // The fixture's router makes way for the counting one; the check after the frame confirms that
  // Instance gives the new one before any input is sent.
  eng::Destroy(&router->Object());
  auto* counting = world().CreateObject("CountingRouter")->Add<CountingRouter>();
  eng::Screen::SetSize(1280, 720);
  // With the reference equal to the screen size, one canvas unit is one pixel. The zone covers 0
  // to 200 in x and y from the bottom left. A touch 620 pixels from the top is 720 - 620 = 100
  // from the bottom, so (100, 620) hits the zone's middle.
  canvas->Add<eng::Canvas>()->referenceResolution = {1280, 720};
  auto* zone = AddZone(game::TouchZone::TouchZoneActions::Left);
  auto* rect = zone->Object().Add<eng::RectLayout>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->size = {200, 200};
  Frame();
  ASSERT_EQ(game::InputManagerCat::Instance(), counting);

  Press("Left");
  Frame();
  Release("Left");
  Frame();
  EXPECT_EQ(counting->leftDowns, 1);

  eng::PointerRouter::Get().Down(0, {100, 620});  // pixels from the top left
  eng::PointerRouter::Get().Dispatch();
  EXPECT_TRUE(zone->ZonePressed());
  EXPECT_EQ(counting->leftDowns, 2);
  eng::PointerRouter::Get().Up(0, {100, 620});
  eng::PointerRouter::Get().Dispatch();
  // Counts across both routes: the plain frames above don't clear the list, so the key's hook and
  // the touch's add up to 2.
  EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "LeftStart"), 2);
  EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "LeftEnd"), 2);
  // The pointer router is shared between tests, so its state is dropped here before the next one.
  eng::PointerRouter::Get().Reset();
}

// The touch panel dims while keys or a pad are used and comes back at the next
// touch or click, wherever it lands (the last input device decides); it fades
// on unscaled time, also paused.
TEST_F(InputRoutingTest, TheTouchPanelDimsWhileButtonsAreUsedAndComesBackAtATouch) {
  eng::SceneObject* panel = world().CreateObject("Panel", canvas);
  auto* fade = panel->Add<game::TouchPanelFade>();
  auto* group = panel->Get<eng::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "the fade brings its canvas group";
  Frames(5);
  EXPECT_EQ(group->alpha, 1) << "no input yet: the controls show";

  eng::Time::SetScale(0);  // even paused
  Press("Up");  // a named press (a script, the bot) comes from no device
  Frame();
  Release("Up");
  Frames(3);
  EXPECT_EQ(group->alpha, 1);
  // A gamepad button has a device behind it, unlike the named press above, so the fade starts
  // here. Four frames in, alpha is between the faded value and 1; thirty more bring it to the end.
  eng::Input::PressGamepad("North");
  Frame();
  eng::Input::ReleaseGamepad("North");
  Frames(3);
  EXPECT_LT(group->alpha, 1);
  EXPECT_GT(group->alpha, fade->fadedAlpha) << "a fade, not a jump";
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha, fade->fadedAlpha);
  EXPECT_TRUE(group->blocksPointer) << "dim zones still take touches";

  eng::PointerRouter::Get().Down(0, {5, 5});  // on nothing in particular
  eng::PointerRouter::Get().Dispatch();
  eng::PointerRouter::Get().Up(0, {5, 5});
  eng::PointerRouter::Get().Dispatch();
  // The touch is already over, yet the panel comes back fully: the device used last counts, not a
  // finger still resting.
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  eng::Time::SetScale(1);
  eng::PointerRouter::Get().Reset();
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// The shipped input settings bind the keys and gamepad buttons the game promises.
TEST(InputBindingsTest, TheKeysAndGamepadButtonsOfEachNamedButton) {
  // Reads the file from the source tree, so changing a binding there can fail this test.
  auto text = eng::Assets::ReadFile(std::string(NL_SOURCE_DIR) + "/assets/input.json");
  ASSERT_TRUE(text);
  eng::InputSettings settings;
  std::string error;
  ASSERT_TRUE(eng::InputSettings::Parse(*text, "input.json", settings, error)) << error;
  struct Case {
    const char* button;
    std::vector<const char*> keys, gamepad;
  };
  // These are the least bindings required: an extra key in the file passes. Down lists no gamepad
  // button, so none is checked for it.
  const Case cases[] = {{"MainAction", {"Space", "Return"}, {"South"}},
                        {"Left", {"Left", "A"}, {"West"}},
                        {"Up", {"Up", "W"}, {"North"}},
                        {"Right", {"Right", "D"}, {"East"}},
                        {"Down", {"Down", "S"}, {}},
                        {"Pause", {"Escape", "P"}, {"Start"}}};
  auto bound = [](std::span<const std::string> buttons, const char* button) {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
  };
  for (const Case& c : cases) {
    for (const char* key : c.keys) EXPECT_TRUE(bound(settings.ButtonsForKey(key), c.button)) << key;
    for (const char* pad : c.gamepad) EXPECT_TRUE(bound(settings.ButtonsForGamepad(pad), c.button)) << pad;
  }
}

}  // namespace
}  // namespace player_test
