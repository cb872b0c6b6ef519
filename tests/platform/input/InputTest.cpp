// Named buttons: per-frame edges from queued presses, the input settings and
// their key and gamepad names, unknown names, and allocation-free frames.
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/base/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/LastInputDevice.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"
#include "platform/scene/World.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Sees the button from a component's per-frame hook, as game code does.
class ButtonWatcher : public Component {
 public:
  // One entry for each update, empty when the button was idle. The blank after "down" and "up" is
  // part of the text, so a tap within one frame reads "down up ".
  std::vector<std::string> seen;
  void OnUpdate() override {
    std::string s;
    if (Input::ButtonDown("MainAction")) s += "down ";
    if (Input::ButtonUp("MainAction")) s += "up ";
    if (Input::Button("MainAction")) s += "held";
    seen.push_back(s);
  }
};

// The constructor of this namespace-scope object registers the component type, so no test has to
// do it.
struct Registration {
  Registration() { TypeRegistry::Get().Add<ButtonWatcher>("ButtonWatcher"); }
} g_registration;

class InputTest : public testing_support::EngineTest {
 protected:
  InputTest() {
    InputSettings::Uninstall();  // names are free until a test installs settings
    engine.AddSystem(&input);
  }
  // A test may end with settings installed and buttons still held, as the one on consumed edges
  // does; both are undone here.
  ~InputTest() override {
    InputSettings::Uninstall();
    Input::Reset();
  }
  // Reads the game's own input.json from the source tree, so the tests using it follow that file's
  // content. EXPECT is used because ASSERT cannot leave a function that returns a value; a missing
  // file is read as empty text, which then fails the parse as well.
  InputSettings ShippedSettings() {
    InputSettings s;
    std::string error;
    auto text = Assets::ReadFile(std::string(NL_SOURCE_DIR) + "/assets/input.json");
    EXPECT_TRUE(text);
    EXPECT_TRUE(InputSettings::Parse(text.value_or(""), "input.json", s, error)) << error;
    return s;
  }
  InputSystem input;
};

// A button counts its sources: the first press gives the down edge and the last release the up
// edge. Both edges can fall in one frame. With one source held, a release and a press take the
// count from 1 to 0 and back to 1, so down, up and held are all true. A release at zero gives no
// edge.
TEST_F(InputTest, QueuedPressesBecomeEdgesOfTheNextFrame) {
  // Each step: what the sources did before the frame, then the frame's edges.
  struct Step {
    std::vector<bool> events;  // true: press, false: release
    bool down, up, held;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"press, hold, release", {{{true}, true, false, true}, {{}, false, false, true}, {{false}, false, true, false}}},
      {"down and up between two frames", {{{true, false}, true, true, false}, {{}, false, false, false}}},
      {"up and down again while held", {{{true}, true, false, true}, {{false, true}, true, true, true}}},
      {"two sources hold it until both let go",
       {{{true, true}, true, false, true}, {{false}, false, false, true}, {{false}, false, true, false}}},
      {"a release with nothing held", {{{false}, false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one engine. The third ends with Jump held; without the reset the fourth
    // would start with one source already counted, and its first press would give no down edge.
    Input::Reset();
    int frame = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(frame++);
      // All events of a step are queued before its single frame, which is how a tap between two
      // frames comes to show both edges at once.
      for (bool press : s.events) press ? Input::Press("Jump") : Input::Release("Jump");
      Frame();
      EXPECT_EQ(Input::ButtonDown("Jump"), s.down);
      EXPECT_EQ(Input::ButtonUp("Jump"), s.up);
      EXPECT_EQ(Input::Button("Jump"), s.held);
    }
  }
}

TEST_F(InputTest, HooksOfTheFrameSeeItsEdgesAndTheTraceGetsThemInOrder) {
  struct Edges : TraceSink {
    std::vector<std::string> lines;
    // Joins the kind and the fields with blanks, as in "input MainAction down". std::get throws if
    // a field holds anything but a string_view, so this sink suits only events made of texts.
    void Record(std::string_view kind, std::initializer_list<TraceField> fields) override {
      std::string line(kind);
      for (auto& f : fields) line += " " + std::string(std::get<std::string_view>(f.value));
      lines.push_back(line);
    }
  } edges;
  Trace::SetSink(&edges);
  auto* watcher = CreateObject("Watcher")->Add<ButtonWatcher>();
  Frame();
  Input::Press("MainAction");
  Input::Release("MainAction");
  Frame();
  Input::Press("MainAction");
  Frame();
  Frame();
  Input::Release("MainAction");
  Frame();
  // The sink is a local of this test and must be taken off before it goes out of scope.
  Trace::SetSink(nullptr);
  // Five frames give five entries: idle, a tap, a new press, still held, let go. The trace gets
  // only the four edges, so the idle frame and the frame of steady holding leave no line.
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"", "down up ", "down held", "held", "up "}));
  EXPECT_EQ(edges.lines, (std::vector<std::string>{"input MainAction down", "input MainAction up",
                                                    "input MainAction down", "input MainAction up"}));
}

TEST_F(InputTest, SettingsMapKeysAndGamepadButtonsToButtons) {
  InputSettings s = ShippedSettings();
  EXPECT_EQ(s.Buttons().size(), 14u);  // the game's six, the menus' six, the pause panel's two
  // ASSERT, because the next lines index into the list and must not run on a shorter one.
  ASSERT_EQ(s.ButtonsForKey("Space").size(), 2u);
  // The order is checked too: the game's button stands before the menu's button of the same key.
  EXPECT_EQ(s.ButtonsForKey("Space")[0], "MainAction");
  EXPECT_EQ(s.ButtonsForKey("Space")[1], "UiSubmit");
  EXPECT_EQ(s.ButtonsForGamepad("East")[1], "UiCancel");
  EXPECT_EQ(s.ButtonsForGamepad("Start")[0], "Pause");
  EXPECT_EQ(s.ButtonsForGamepad("West")[0], "Left");
  // A key that nothing is bound to yields an empty list.
  EXPECT_TRUE(s.ButtonsForKey("F13").empty());

  std::string error;
  InputSettings shared;
  ASSERT_TRUE(InputSettings::Parse(R"({"buttons": [{"name": "Jump", "keys": ["Space"]},
                                                    {"name": "Fire", "keys": ["Space", "F"]}]})",
                                   "x.json", shared, error));
  EXPECT_EQ(shared.ButtonsForKey("Space").size(), 2u);  // one key may press two buttons
  // The settings are moved away here, so the check on them as a local object has to come before.
  InputSettings::Install(std::move(shared));
  Input::PressKey("Space");
  Frame();
  EXPECT_TRUE(Input::ButtonDown("Jump"));
  EXPECT_TRUE(Input::ButtonDown("Fire"));
  Input::ReleaseKey("Space");
  // These settings list no gamepad buttons at all. Such a press does nothing, and the error count
  // below shows that it is not reported either.
  Input::PressGamepad("South");  // bound to nothing here
  Frame();
  EXPECT_TRUE(Input::ButtonUp("Fire"));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(InputTest, ConsumingAnEdgeHidesTheOtherButtonsOfTheSameKeyOrPadButtonThatFrame) {
  std::string error;
  InputSettings s;
  ASSERT_TRUE(InputSettings::Parse(R"({"buttons": [{"name": "MainAction", "keys": ["Return", "Space"], "gamepad": ["South"]},
                                                    {"name": "UiSubmit", "keys": ["Return"], "gamepad": ["South"]},
                                                    {"name": "Up", "keys": ["Up"]}]})",
                                   "x.json", s, error));
  InputSettings::Install(std::move(s));
  Input::PressKey("Return");
  Input::PressKey("Up");
  Frame();
  // Return pressed both MainAction and UiSubmit in this frame, so consuming one hides the down
  // edge of both.
  Input::Consume("UiSubmit");
  EXPECT_FALSE(Input::ButtonDown("MainAction"));  // the same key: the menu's
  EXPECT_FALSE(Input::ButtonDown("UiSubmit"));
  EXPECT_TRUE(Input::ButtonDown("Up"));  // another key pressed in the frame keeps its edge
  EXPECT_TRUE(Input::Button("MainAction"));  // still held; only the edge went
  // MainAction is let go and pressed again within one frame, which gives it a new down edge from
  // two sources, Space and South. UiSubmit came from South alone, so consuming it takes South's
  // part away and Space's press still shows.
  Input::ReleaseKey("Return");
  Input::PressKey("Space");  // MainAction by another key, with the pad's South in the same frame
  Input::PressGamepad("South");
  Frame();
  Input::Consume("UiSubmit");
  EXPECT_TRUE(Input::ButtonDown("MainAction"));
  Input::Press("MainAction");  // a named press is a source of its own
  Frame();
  // UiSubmit was not pressed anew in this frame, so there is no edge to take; the call must still
  // pass without an error.
  Input::Consume("UiSubmit");
  EXPECT_FALSE(Input::ButtonDown("UiSubmit"));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(InputTest, BadSettingsNameTheFileAndTheButton) {
  // 300 open brackets exceed the parser's limit of 256, so it must answer with an error instead of
  // nesting on.
  static const std::string kDeep(300, '[');
  struct Case {
    const char* text;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {R"({"buttons": [{"name": "Pause"}, {"name": "Pause"}]})", "button 1: the button 'Pause' is listed twice"},
      {R"({"buttons": [{"name": "Pause", "keys": "Escape"}]})", "button 0 ('Pause'): \"keys\" must be a list"},
      {R"({"buttons": [{"name": "Pause", "gamepad": [3]}]})", "\"gamepad\" holds 3"},
      {R"({"buttons": [{"name": "Pause", "key": ["P"]}]})", "unknown key 'key'"},
      {R"({"buttons": [{"keys": ["P"]}]})", "button 0: expected an entry with a \"name\""},
      {R"([])", "expected {\"buttons\""},
      {"{\"buttons\": [],\n \"scale\": 1e400}", "parse error at line 2, column"},
      {kDeep.c_str(), "deeper than 256"},
  };
  for (const Case& c : cases) {
    InputSettings s;
    std::string error;
    EXPECT_FALSE(InputSettings::Parse(c.text, "input.json", s, error)) << c.text;
    EXPECT_NE(error.find("input.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST_F(InputTest, NamesTheSettingsDoNotListAreReportedOnce) {
  InputSettings::Install(ShippedSettings());
  // Three rounds ask for and press the unknown name, six uses in all, and still only one message
  // may come out.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Input::ButtonDown("Jump"));
    Input::Press("Jump");
    Frame();
  }
  EXPECT_EQ(log.Count("input: no button is named 'Jump' in the input settings"), 1);
  EXPECT_FALSE(Input::Button("Jump"));
  EXPECT_FALSE(Input::ButtonDown("Pause"));  // listed, never pressed: quietly up
  // Counted last, so it also covers the two queries above: asking for 'Jump' again and for the
  // listed but idle 'Pause' adds no error.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(InputTest, SteadyFramesOfPressesAllocateNothing) {
  InputSettings::Install(ShippedSettings());
  const char* names[] = {"Pause", "MainAction", "Left", "Right", "Up", "Down"};
  // A name pressed in one frame is released two frames later: f = 3 presses names[3], Right, and f
  // = 5 releases names[(5 - 2) % 6], Right again. Space goes down and up in each frame, so both
  // edges of its buttons occur every time.
  auto play = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      const char* name = names[f % 6];
      if (f % 3 == 0) Input::Press(name);
      if (f % 3 == 2) Input::Release(names[(f - 2) % 6]);
      Input::PressKey("Space");
      Input::ReleaseKey("Space");
      Frame();
      (void)Input::Button(name);
    }
  };
  // The first 60 frames let buffers grow to their working size uncounted. As 60 is a multiple of
  // 6, the counted run repeats the same pattern of names and needs nothing new.
  play(60);
  EXPECT_EQ(testing_support::AllocationsDuring([&] { play(120); }), 0u);
}

}  // namespace

namespace {

// The last device used, for the whole game: each source's press names its
// device; a named press (a script's, the bot's) names none; the backend's
// guess holds only until something is pressed.
TEST_F(InputTest, TheLastPressNamesTheDeviceInUse) {
  // Before any press or guess the answer is the keyboard, and Used() tells this default apart from
  // a device that was really used.
  EXPECT_EQ(LastInputDevice::Current(), InputDevice::Keyboard);
  EXPECT_FALSE(LastInputDevice::Used());
  LastInputDevice::SetGuess(InputDevice::Touch);
  EXPECT_EQ(LastInputDevice::Current(), InputDevice::Touch);
  // Read after the guess, so the steps below measure only what the presses change.
  uint64_t changes = LastInputDevice::Changes();
  struct Step {
    const char* what;
    std::function<void()> press;
    InputDevice device;
    bool changed;
  };
  auto& pointers = PointerRouter::Get();
  // The order matters, since each step starts from the device the one before it left. The first
  // key counts as a change only because the guess was Touch, and the second key does not because
  // the keyboard is already in use.
  const Step steps[] = {
      {"a named press", [] { Input::Press("MainAction"); }, InputDevice::Touch, false},
      {"a key", [] { Input::PressKey("Space"); }, InputDevice::Keyboard, true},
      {"another key", [] { Input::PressKey("Return"); }, InputDevice::Keyboard, false},
      {"a pad button", [] { Input::PressGamepad("South"); }, InputDevice::Gamepad, true},
      {"a mouse click", [&] { pointers.Down(PointerHandler::kMouse, {10, 10}); }, InputDevice::Mouse, true},
      {"a mouse move and a release", [&] { pointers.Move(PointerHandler::kMouse, {20, 20}); pointers.Up(PointerHandler::kMouse, {20, 20}); }, InputDevice::Mouse, false},
      {"a touch", [&] { pointers.Down(0, {10, 10}); }, InputDevice::Touch, true},
      {"a second finger", [&] { pointers.Down(1, {30, 10}); }, InputDevice::Touch, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.press();
    Frame();
    EXPECT_EQ(LastInputDevice::Current(), s.device) << InputDeviceName(LastInputDevice::Current());
    // The counter rises by one when the device differs from the last and stays put when the same
    // device is used again.
    EXPECT_EQ(LastInputDevice::Changes(), changes + (s.changed ? 1 : 0));
    changes = LastInputDevice::Changes();
  }
  EXPECT_TRUE(LastInputDevice::Used());
  LastInputDevice::SetGuess(InputDevice::Keyboard);
  EXPECT_EQ(LastInputDevice::Current(), InputDevice::Touch) << "a guess never overrides a press";
  // Fingers 0 and 1 were put down and never lifted; this clears them from the router.
  pointers.Reset();
}

}  // namespace
