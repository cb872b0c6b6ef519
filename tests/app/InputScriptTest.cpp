// The --input script: its commands reach the named buttons on their frames.
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/device/AppLifecycle.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using app::InputScript;
using app::PointerCommand;

namespace {

// Runs scripts against a real engine with an input system in it. A script's button commands go
// through the static eng::Input, where Run reads them back after each frame, while its pointer
// commands come out through a callback and are collected in pointers.
class InputScriptTest : public testing_support::EngineTest {
 protected:
  InputScriptTest() { engine.AddSystem(&input); }
  // Button state is static and outlives the fixture, so it is cleared here; otherwise a button
  // left down by one test would still be down in the next.
  ~InputScriptTest() override { eng::Input::Reset(); }

  // Runs frames 1..n, applying the script, and notes each frame's MainAction edges.
  std::vector<std::string> Run(InputScript& script, int n) {
    std::vector<std::string> frames;
    for (int f = 1; f <= n; ++f) {
      // The commands must go in before Frame(), so that a press written for frame f shows as an
      // edge in frame f and not one later.
      script.Apply(f, [&](const PointerCommand& p) { pointers.push_back(p); });
      Frame();
      // One string for each frame: v for the press edge, ^ for the release edge, = while held. The
      // frame of a press gives "v=", since the button already counts as held; the frame of a
      // release gives "^" alone.
      std::string s;
      if (eng::Input::ButtonDown("MainAction")) s += "v";
      if (eng::Input::ButtonUp("MainAction")) s += "^";
      if (eng::Input::Button("MainAction")) s += "=";
      frames.push_back(s);
    }
    return frames;
  }
  eng::InputSystem input;
  std::vector<PointerCommand> pointers;
};

TEST_F(InputScriptTest, CommandsTakeEffectOnTheirFrame) {
  InputScript script;
  std::string error;
  // The lines are out of frame order on purpose: 5 and 7 come before 3. Blank lines, leading
  // spaces, a comment after a command and a carriage return at the line's end must not matter
  // either.
  const char* text =
      "# a jump, then a long press\n"
      "2 tap MainAction\n"
      "\n"
      "   5 down MainAction   # held for two frames\r\n"
      "7 up MainAction\n"
      "3 pointer down 640 360.5\n"
      "4 pointer up 10 20\n"
      "6 mouse down 5 6\n";
  ASSERT_TRUE(script.Parse(text, "jump.txt", error)) << error;
  // Entry 0 is frame 1. The tap at 2 presses in frame 2 and releases by itself in frame 3. The
  // press at 5 is held through 6, shown as "=", until the release at 7.
  EXPECT_EQ(Run(script, 8), (std::vector<std::string>{"", "v=", "^", "", "v=", "=", "^", ""}));
  ASSERT_EQ(pointers.size(), 3u);
  EXPECT_TRUE(pointers[0].down);
  EXPECT_FALSE(pointers[0].mouse) << "a touch";
  EXPECT_FLOAT_EQ(pointers[0].x, 640);
  EXPECT_FLOAT_EQ(pointers[0].y, 360.5f);
  EXPECT_FALSE(pointers[1].down);
  EXPECT_TRUE(pointers[2].mouse) << "the mouse's button";
}

TEST_F(InputScriptTest, ARecordingsLinesGiveFrameTimesTheScreenSizeAndTheAppsFocus) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 size 800 600\n1 dt 0.02\n3 dt 0.1\n3 dt 0.05\n2 focus lost\n4 background enter\n",
                           "rec.txt", error))
      << error;
  // The second argument is the run's own frame time, returned when the script gives none for that
  // frame.
  EXPECT_FLOAT_EQ(script.FrameTime(1, 0.5f), 0.02f);
  EXPECT_FLOAT_EQ(script.FrameTime(2, 0.5f), 0.5f) << "a frame without a step keeps the run's own";
  EXPECT_FLOAT_EQ(script.FrameTime(3, 0.5f), 0.05f) << "the last step given for a frame holds";
  EXPECT_EQ(script.EndFrame(), std::nullopt) << "no end: a script runs as long as --frames says";
  InputScript recording;
  ASSERT_TRUE(recording.Parse("1 dt 0.02\n360 end\n", "rec.txt", error)) << error;
  EXPECT_EQ(recording.EndFrame(), 360);
  InputScript shots;
  ASSERT_TRUE(shots.Parse("9 screenshot walk/map.png\n3 screenshot walk/start screen.png  # spaces kept\n"
                          "3 screenshot b.png\n",
                          "shots.txt", error))
      << error;
  // Two screenshots on one frame are both kept, in the order of their lines, unlike two dt lines,
  // where the later one replaces the earlier. The space inside the name stays, while the spaces
  // before the # are cut off with the comment.
  EXPECT_EQ(shots.ScreenshotsAt(3), (std::vector<std::string>{"walk/start screen.png", "b.png"}));
  EXPECT_EQ(shots.ScreenshotsAt(9), (std::vector<std::string>{"walk/map.png"}));
  EXPECT_TRUE(shots.ScreenshotsAt(4).empty());
  std::vector<std::string> heard;
  // The callback writes to the local heard, so it has to be unsubscribed before the test returns.
  const int token = eng::AppLifecycle::Subscribe([&](eng::AppEvent e) { heard.push_back(eng::AppEventName(e)); });
  // The size takes hold within Apply itself, with no frame run. This script has no pointer lines,
  // so no callback is needed to receive them.
  script.Apply(1, {});
  EXPECT_EQ(eng::Screen::Width(), 800);
  EXPECT_EQ(eng::Screen::Height(), 600);
  for (int f = 2; f <= 4; ++f) {
    script.Apply(f, {});
    // Delivered after each Apply, as the subscriber gets its events from here. Two in all are
    // expected below: the size and dt lines raise none.
    eng::AppLifecycle::Deliver();
  }
  eng::AppLifecycle::Unsubscribe(token);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], eng::AppEventName(eng::AppEvent::FocusLost));
  EXPECT_EQ(heard[1], eng::AppEventName(eng::AppEvent::EnteredBackground));
}

TEST_F(InputScriptTest, KeyAndPadLinesPressEveryButtonBoundToThem) {
  std::string error;
  eng::InputSettings settings;
  ASSERT_TRUE(eng::InputSettings::Parse(R"({"buttons": [{"name": "MainAction", "keys": ["Return", "Keypad Enter"], "gamepad": ["South"]},
                                                         {"name": "UiSubmit", "keys": ["Return"]}]})",
                                        "input.json", settings, error));
  // The installed settings are shared by the whole program, so they are taken out again at the end
  // of the test.
  eng::InputSettings::Install(settings);
  InputScript script;
  ASSERT_TRUE(script.Parse("2 key tap Return\n5 pad down South\n6 pad up South\n8 key tap Keypad  Enter\n", "k.txt",
                           error, &settings))
      << error;
  // Three taps or holds by three bindings, all seen as MainAction: Return at 2, the pad's South
  // from 5 to 6, and Keypad Enter at 8. The script writes that last name with two spaces and it
  // still matches the binding's one.
  EXPECT_EQ(Run(script, 9), (std::vector<std::string>{"", "v=", "^", "", "v=", "^", "", "v=", "^"}));
  // A word too many after a pad button breaks the line's form. After a key it would be read as
  // part of the name, since key names may hold spaces, and give "no key is named" instead.
  for (const char* bad : {"1 key press Return\n", "1 pad tap\n", "1 pad tap South now\n"}) {
    InputScript broken;
    EXPECT_FALSE(broken.Parse(bad, "k.txt", error, &settings)) << bad;
    EXPECT_NE(error.find("k.txt line 1: expected"), std::string::npos) << error;
  }
  eng::InputSettings::Uninstall();
}

TEST_F(InputScriptTest, AnUnreadableLineNamesTheFileAndTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Parse checks button names against these settings, which know MainAction only; that is why Jump
  // is refused below.
  eng::InputSettings buttons;
  std::string e;
  ASSERT_TRUE(eng::InputSettings::Parse(R"({"buttons": [{"name": "MainAction"}]})", "input.json", buttons, e));
  const std::vector<Case> cases = {
      {"1 tap MainAction\n2 jump MainAction\n", "s.txt line 2: expected 'FRAME down|up|tap BUTTON'"},
      {"# ok\n\n0 down MainAction\n", "s.txt line 3: expected a frame number from 1 on, got '0'"},
      {"x down MainAction\n", "s.txt line 1: expected a frame number"},
      {"4 down\n", "s.txt line 1: expected"},
      {"4 down MainAction now\n", "s.txt line 1: expected"},
      {"4 tap Jump\n", "s.txt line 1: no button is named 'Jump' in the input settings"},
      {"4 pointer down 1\n", "s.txt line 1: expected 'FRAME pointer down X Y'"},
      {"4 mouse left 1 2\n", "s.txt line 1: expected 'FRAME mouse down X Y'"},
      {"4 pointer down a b\n", "s.txt line 1: expected pixel coordinates"},
      {"4 screenshot \n", "s.txt line 1: expected 'FRAME screenshot FILE'"},
      {"1 tap MainAction\n2147483648 down MainAction\n", "s.txt line 2: expected a frame number from 1 on"},
      {"2147483647 tap MainAction\n", "s.txt line 1: a tap at frame 2147483647 releases at the next frame, beyond"},
      {"9 tap \x1b[2J\xff\n", "s.txt line 1: no button is named '\\x1b[2J\\xff'"},
      // Keys and pad buttons go by the names their devices report, exactly.
      {"5 key tap NoSuchKey\n", "s.txt line 1: no key is named 'NoSuchKey'"},
      {"5 key tap return\n", "s.txt line 1: no key is named 'return'"},
      {"1 key tap Return now\n", "s.txt line 1: no key is named 'Return now'"},
      {"5 pad tap Triangle\n", "s.txt line 1: no gamepad button is named 'Triangle'"},
      {"5 pad down south\n", "s.txt line 1: no gamepad button is named 'south'"},
      {"\x07\x9b" "31m down MainAction\n", "s.txt line 1: expected a frame number from 1 on, got '\\x07\\x9b31m'"},
      // A recording's own lines.
      {"1 dt 0.016\n2 dt 0\n", "s.txt line 2: expected 'FRAME dt SECONDS'"},
      {"1 dt nan\n", "s.txt line 1: expected 'FRAME dt SECONDS'"},
      {"9 end now\n", "s.txt line 1: expected 'FRAME end'"},
      {"1 dt 5\n", "s.txt line 1: expected 'FRAME dt SECONDS'"},
      {"1 size 1280\n", "s.txt line 1: expected 'FRAME size WIDTH HEIGHT'"},
      {"1 size 0 720\n", "s.txt line 1: expected 'FRAME size WIDTH HEIGHT'"},
      {"1 size 1280x720 1\n", "s.txt line 1: expected 'FRAME size WIDTH HEIGHT'"},
      {"1 focus away\n", "s.txt line 1: expected 'FRAME focus gained|lost'"},
      {"1 background enter now\n", "s.txt line 1: expected 'FRAME background enter|leave'"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, "s.txt", error, &buttons)) << c.text;
    // Found at position 0 means the message starts with the expected text, so file and line must
    // come first, while a row may leave off the end of the message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // The last frames the counter holds are fine.
  InputScript last;
  std::string fine;
  // The other side of the limit: a plain press may use the very last frame, and a tap the one
  // before it, as its release then falls on 2147483647.
  EXPECT_TRUE(last.Parse("2147483647 down MainAction\n2147483646 tap MainAction\n", "s.txt", fine, &buttons)) << fine;
  InputScript script;
  std::string error;
  // A file that cannot be opened is reported like a bad line, by false and a message, and the
  // message must hold the path.
  EXPECT_FALSE(script.Read("/nonexistent/script.txt", error));
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

}  // namespace
