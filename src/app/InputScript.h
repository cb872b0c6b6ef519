#pragma once
// The --input script: one command per line, '#' starts a comment.
//   FRAME down BUTTON          press a named button before frame FRAME
//   FRAME up BUTTON            release it
//   FRAME tap BUTTON           down at FRAME, up at FRAME + 1
//   FRAME key down|up|tap NAME a key by name ("Return", "Space", "Escape"): every button bound to it
//   FRAME pad down|up|tap NAME a gamepad button by name ("South", "DPadDown", "Start")
//   FRAME pointer down X Y     a pointer (mouse, touch) at pixel X, Y from the top left
//   FRAME pointer up X Y
// Frames count from 1; a command's edge is seen by the hooks of its frame.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class InputSettings;
}

namespace app {

struct PointerCommand {
  bool down = true;
  float x = 0, y = 0;
};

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

 private:
  enum class Kind { Down, Up, Pointer };
  enum class Source { Button, Key, Pad };
  struct Command {
    int frame;
    int order;
    Kind kind;
    Source source = Source::Button;
    std::string button;
    PointerCommand pointer;
  };
  std::vector<Command> commands_;  // by frame, in file order within a frame
  size_t next_ = 0;
};

}  // namespace app
