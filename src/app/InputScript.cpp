/*
 * Parses an input script into commands, time steps and screenshots, each sorted by frame, and
 * plays the commands back into the engine. Parse collects everything in locals and stores it only
 * once the whole text is accepted, so a bad line leaves the script held before as it was. Apply
 * moves the cursor next_ forward through the commands and so needs frames in rising order;
 * FrameTime and ScreenshotsAt only look things up and can be asked for any frame.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputSettings.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"
#include "platform/device/AppLifecycle.h"
#include "platform/render/Screen.h"

namespace app {

namespace {

// The frame counter is an int: no command can come later.
constexpr int kLastFrame = std::numeric_limits<int>::max();
// A recorded step is at most what the window allows itself after a stall.
constexpr float kLongestStep = 1.0f;

// Splits at whitespace, which also drops the carriage return of a line that ends in CR LF.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// A token of a bad line as it can be shown on a terminal: bytes outside
// printable ASCII as \xNN, and cut short when long.
std::string Shown(std::string_view token) {
  // The limit counts bytes of the token, not of the result: 40 control bytes come out as 160
  // characters. A backslash is escaped too, so an \x09 in the output always stands for a byte and
  // never for typed text.
  constexpr size_t kLongest = 40;
  std::string out;
  for (size_t i = 0; i < token.size() && i < kLongest; ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += char(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (token.size() > kLongest) out += "...";
  return out;
}

// A whole number of at least 1: a frame, a width, a height.
bool ReadPositive(const std::string& text, int& value) {
  // The whole token has to be used up: "12a" stops at the 'a' and fails, as do "+5" and a number
  // too large for an int. The value may have been overwritten even when the result is false.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= 1;
}

bool ReadCoordinate(const std::string& text, float& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod also takes "nan" and "inf" and turns 1e400 into infinity; the finite check turns all of
  // these away.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  out = float(v);
  return true;
}

}  // namespace

bool InputScript::Read(const std::string& path, std::string& error) {
  auto text = eng::Assets::ReadFile(path);
  if (!text) {
    error = "cannot read the input script '" + path + "'";
    return false;
  }
  // With no input settings installed the pointer is null, and Parse then accepts any button name.
  return Parse(*text, path, error, eng::InputSettings::Installed() ? &eng::InputSettings::Current() : nullptr);
}

bool InputScript::Parse(std::string_view text, const std::string& file, std::string& error,
                        const eng::InputSettings* buttons) {
  std::vector<Command> commands;
  std::optional<int> endFrame;
  std::vector<std::pair<int, float>> times;
  std::vector<std::pair<int, std::string>> screenshots;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline gives npos: it is still read whole above, and the empty rest
    // ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    // The cut comes before any command is looked at, so neither a name nor a screenshot's file can
    // contain '#'.
    line = line.substr(0, line.find('#'));
    std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = file + " line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    // The empty braces matter: frame, order and kind have no defaults of their own in Command.
    Command c{};
    if (!ReadPositive(t[0], c.frame))
      return fail("expected a frame number from 1 on, got '" + Shown(t[0]) + "'");
    if (t.size() >= 2 && (t[1] == "pointer" || t[1] == "mouse")) {
      if (t.size() != 5 || (t[2] != "down" && t[2] != "up"))
        return fail("expected 'FRAME " + t[1] + " down X Y' or 'FRAME " + t[1] + " up X Y'");
      c.kind = Kind::Pointer;
      c.pointer.down = t[2] == "down";
      c.pointer.mouse = t[1] == "mouse";
      if (!ReadCoordinate(t[3], c.pointer.x) || !ReadCoordinate(t[4], c.pointer.y))
        return fail("expected pixel coordinates X Y, got '" + Shown(t[3]) + " " + Shown(t[4]) + "'");
      commands.push_back(c);
      continue;
    }
    if (t.size() >= 2 && t[1] == "end") {
      if (t.size() != 2) return fail("expected 'FRAME end'");
      // With several end lines the latest frame wins, whatever their order: 30 and then 20 gives
      // 30.
      endFrame = std::max(endFrame.value_or(0), c.frame);
      continue;
    }
    if (t.size() >= 2 && t[1] == "screenshot") {
      // The file is the rest of the line, so that a folder's name may hold a space.
      const size_t word = line.find("screenshot");
      // The token before the command is all digits, so the first "screenshot" found is the command
      // word. In "5 screenshot my shots/a.png" it stands at 2, the search goes on from 12 and the
      // file begins at 13.
      const size_t from = line.find_first_not_of(" \t\r", word + std::string_view("screenshot").size());
      if (t.size() < 3 || from == std::string_view::npos) return fail("expected 'FRAME screenshot FILE'");
      std::string_view file = line.substr(from);
      file = file.substr(0, file.find_last_not_of(" \t\r") + 1);
      screenshots.emplace_back(c.frame, std::string(file));
      continue;
    }
    if (t.size() >= 2 && t[1] == "dt") {
      float dt = 0;
      // The checks run from left to right, so dt is compared only after it was read. A step of
      // exactly 1 passes, a step of 0 does not.
      if (t.size() != 3 || !ReadCoordinate(t[2], dt) || dt <= 0 || dt > kLongestStep)
        return fail("expected 'FRAME dt SECONDS' with a time step above 0 and at most 1 s");
      times.emplace_back(c.frame, dt);
      continue;
    }
    if (t.size() >= 2 && t[1] == "size") {
      int w = 0, h = 0;
      if (t.size() != 4 || !ReadPositive(t[2], w) || !ReadPositive(t[3], h) || w > 16384 || h > 16384)
        return fail("expected 'FRAME size WIDTH HEIGHT' in pixels (1 to 16384)");
      c.kind = Kind::Size;
      c.width = w;
      c.height = h;
      commands.push_back(c);
      continue;
    }
    if (t.size() >= 2 && (t[1] == "focus" || t[1] == "background")) {
      const bool focus = t[1] == "focus";
      const char* on = focus ? "gained" : "enter";
      const char* off = focus ? "lost" : "leave";
      if (t.size() != 3 || (t[2] != on && t[2] != off))
        return fail("expected 'FRAME " + t[1] + " " + on + "|" + off + "'");
      c.kind = focus ? Kind::Focus : Kind::Background;
      c.on = t[2] == on;
      commands.push_back(c);
      continue;
    }
    if (t.size() >= 2 && (t[1] == "key" || t[1] == "pad")) {
      const bool key = t[1] == "key";
      // Some keys' names hold a space ("Keypad Enter"): a key's name is the rest of the line.
      if (key && t.size() > 4) {
        // "5 key down Keypad Enter" has five tokens; the fifth is joined to the fourth to give
        // "Keypad Enter", and the list shrinks to four. Several blanks inside a name become one
        // space.
        for (size_t i = 4; i < t.size(); ++i) t[3] += " " + t[i];
        t.resize(4);
      }
      if (t.size() != 4 || (t[2] != "down" && t[2] != "up" && t[2] != "tap"))
        return fail("expected 'FRAME " + t[1] + " down|up|tap NAME'");
      if (key && !eng::IsKeyName(t[3]))
        return fail("no key is named '" + Shown(t[3]) + "' (keys go by the keyboard's names: Return, Space, Left, A)");
      if (!key && !eng::IsGamepadButtonName(t[3]))
        return fail("no gamepad button is named '" + Shown(t[3]) + "' (they go by place: South, East, West, North, "
                    "Start, Back, DPadUp, ...)");
      c.source = key ? Source::Key : Source::Pad;
      // Without its "key" or "pad" word the line has the three tokens of a plain button line, so
      // the code below handles all three; c.source keeps the difference.
      t.erase(t.begin() + 1);
    }
    if (t.size() != 3 || (t[1] != "down" && t[1] != "up" && t[1] != "tap"))
      return fail("expected 'FRAME down|up|tap BUTTON' or 'FRAME pointer down|up X Y'");
    // Key and gamepad names were checked above against their own lists, so only plain buttons are
    // looked up in the settings.
    if (c.source == Source::Button && buttons && !buttons->HasButton(t[2]))
      return fail("no button is named '" + Shown(t[2]) + "' in the input settings");
    c.button = t[2];
    c.kind = t[1] == "up" ? Kind::Up : Kind::Down;
    commands.push_back(c);
    if (t[1] == "tap") {
      // The release is one frame later, and adding 1 to the largest int would overflow.
      if (c.frame == kLastFrame)
        return fail("a tap at frame " + t[0] + " releases at the next frame, beyond the last frame " +
                    std::to_string(kLastFrame));
      // The copy keeps the source and the name, so "12 key tap Space" becomes a key press at 12
      // and a key release at 13. The release takes its place in the order right behind the press:
      // a "13 key down Space" on a later line comes after it.
      Command release = c;
      release.kind = Kind::Up;
      ++release.frame;
      commands.push_back(release);
    }
  }
  // By frame, keeping the file's order within a frame.
  for (size_t i = 0; i < commands.size(); ++i) commands[i].order = int(i);
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return a.frame != b.frame ? a.frame < b.frame : a.order < b.order; });
  // Nothing can be refused from here on, so the members are replaced together and the cursor goes
  // back to the start.
  commands_ = std::move(commands);
  // A frame given twice takes its last time step.
  std::stable_sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  frameTimes_ = std::move(times);
  std::stable_sort(screenshots.begin(), screenshots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  screenshots_ = std::move(screenshots);
  endFrame_ = endFrame;
  next_ = 0;
  return true;
}

float InputScript::FrameTime(int frame, float fallback) const {
  // Finds the first entry after the frame, so the one before it is the last given for that frame,
  // if there is one. With 0.01 and then 0.02 for frame 3, frame 3 gets 0.02, while frame 4 also
  // lands behind that entry, sees a 3 and takes the fallback.
  auto it = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                             [](int f, const std::pair<int, float>& e) { return f < e.first; });
  if (it == frameTimes_.begin() || std::prev(it)->first != frame) return fallback;
  return std::prev(it)->second;
}

std::vector<std::string> InputScript::ScreenshotsAt(int frame) const {
  std::vector<std::string> files;
  for (const auto& [at, file] : screenshots_)
    if (at == frame) files.push_back(file);
  return files;
}

void RouteScriptPointer(const PointerCommand& p) {
  auto& router = eng::PointerRouter::Get();
  const int pointer = p.mouse ? eng::PointerHandler::kMouse : 0;
  if (p.down) router.Down(pointer, {p.x, p.y});
  else router.Up(pointer, {p.x, p.y});
}

void InputScript::Apply(int frame, const std::function<void(const PointerCommand&)>& pointer) {
  // Commands of later frames stay where they are for a later call; a second call for the same
  // frame finds nothing left to deliver.
  while (next_ < commands_.size() && commands_[next_].frame <= frame) {
    const Command& c = commands_[next_++];
    // Commands of a skipped frame are used up without effect, not delivered late: with Apply(3)
    // followed by Apply(5), those of frame 4 are dropped.
    if (c.frame < frame) continue;  // a frame that was never run
    switch (c.kind) {
      case Kind::Down:
        if (c.source == Source::Key) eng::Input::PressKey(c.button);
        else if (c.source == Source::Pad) eng::Input::PressGamepad(c.button);
        else eng::Input::Press(c.button);
        break;
      case Kind::Up:
        if (c.source == Source::Key) eng::Input::ReleaseKey(c.button);
        else if (c.source == Source::Pad) eng::Input::ReleaseGamepad(c.button);
        else eng::Input::Release(c.button);
        break;
      case Kind::Pointer:
        // An empty hook is allowed; the pointer command is then passed over.
        if (pointer) pointer(c.pointer);
        break;
      case Kind::Size: eng::Screen::SetSize(c.width, c.height); break;
      case Kind::Focus: eng::AppLifecycle::Post(c.on ? eng::AppEvent::FocusGained : eng::AppEvent::FocusLost); break;
      case Kind::Background:
        eng::AppLifecycle::Post(c.on ? eng::AppEvent::EnteredBackground : eng::AppEvent::EnteredForeground);
        break;
    }
  }
}

}  // namespace app
