#pragma once
// The --input script: one command per line, '#' starts a comment.
//   FRAME down BUTTON          press a named button before frame FRAME
//   FRAME up BUTTON            release it
//   FRAME tap BUTTON           down at FRAME, up at FRAME + 1
//   FRAME key down|up|tap NAME a key by name ("Return", "Space", "Escape"): every button bound to it
//   FRAME pad down|up|tap NAME a gamepad button by name ("South", "DPadDown", "Start")
//   FRAME pointer down X Y     a pointer (mouse, touch) at pixel X, Y from the top left
//   FRAME pointer up X Y
//   FRAME dt SECONDS           the frame's time step (a recorded run's own)
//   FRAME size W H             the screen became W x H pixels
//   FRAME focus lost|gained    the window lost or regained the focus
//   FRAME background enter|leave  the app went to the background or came back
//   FRAME screenshot FILE      in a window, save frame FRAME's picture as FILE (PNG);
//                              headless nothing is drawn, so the line is skipped
// Frames count from 1; a command's edge is seen by the hooks of its frame.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class InputSettings;
}

namespace app {

struct PointerCommand {
  bool down = true;
  bool mouse = false;  // the mouse's button ("mouse"), else a touch ("pointer")
  float x = 0, y = 0;
};

// Hands a pointer command of the --input script to the UI at the next frame's
// input step: "pointer" as a touch (pointer 0), "mouse" as the mouse's button.
void RouteScriptPointer(const PointerCommand& command);

class InputScript {
 public:
  // Reads a script file; false with "FILE line N: ..." or why the file cannot be read.
  bool Read(const std::string& path, std::string& error);
  // Button names are checked against the input settings when they are given.
  bool Parse(std::string_view text, const std::string& file, std::string& error,
             const eng::InputSettings* buttons = nullptr);
  // Hands the commands of a frame to Input, and pointer commands to the hook.
  void Apply(int frame, const std::function<void(const PointerCommand&)>& pointer);
  size_t Count() const { return commands_.size(); }
  // The time step the script gives a frame, or `fallback`.
  float FrameTime(int frame, float fallback) const;
  // The last frame of a recording ("FRAME end"): a run without --frames stops there.
  std::optional<int> EndFrame() const { return endFrame_; }
  // The files frame `frame`'s picture is saved as ("FRAME screenshot FILE"), in file order.
  std::vector<std::string> ScreenshotsAt(int frame) const;

 private:
  enum class Kind { Down, Up, Pointer, Size, Focus, Background };
  enum class Source { Button, Key, Pad };
  struct Command {
    int frame;
    int order;
    Kind kind;
    Source source = Source::Button;
    std::string button;
    PointerCommand pointer;
    int width = 0, height = 0;  // Size
    bool on = false;            // Focus: gained; Background: entered
  };
  std::vector<Command> commands_;  // by frame, in file order within a frame
  std::vector<std::pair<int, float>> frameTimes_;  // by frame
  size_t next_ = 0;
  std::optional<int> endFrame_;
  std::vector<std::pair<int, std::string>> screenshots_;  // by frame
};

}  // namespace app
