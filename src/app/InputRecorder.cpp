/*
 * Turns what a running game hears into text lines that InputScript can parse. Open installs three
 * listeners that capture this object, and each stamps its line with frame_, which BeginFrame sets
 * and FrameRan moves on. All of them write through Line, which does nothing without an open file
 * and remembers a failed write until Close reports it.
 */
#include "app/InputRecorder.h"

#include "platform/device/AppLifecycle.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"

namespace app {

namespace {

// Nine significant digits are enough to read a float back exactly: a step of 1/60 s is written as
// 0.0166666675.
std::string Number(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}

}  // namespace

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the recording '" + path + "'";
    return false;
  }
  Line("# recorded by ninelives --record: replay with --headless --input FILE (same scene and seed)");
  eng::Input::SetSourceListener([this](eng::InputSource source, std::string_view name, bool down) {
    const char* edge = down ? " down " : " up ";
    // A named button gets no source word, so the line reads "12 down NAME", against "12 key down
    // NAME" for a key.
    const char* from = source == eng::InputSource::Key ? " key" : source == eng::InputSource::Gamepad ? " pad" : "";
    Line(std::to_string(frame_) + from + edge + std::string(name));
  });
  eng::PointerRouter::Get().edgeListener = [this](int pointer, bool down, eng::Vec2 at) {
    const char* source = pointer == eng::PointerHandler::kMouse ? " mouse" : " pointer";
    Line(std::to_string(frame_) + source + (down ? " down " : " up ") + Number(at.x) + " " + Number(at.y));
  };
  // Heard at the frame's input step, where a replayed change is delivered too.
  lifecycleToken_ = eng::AppLifecycle::Subscribe([this](eng::AppEvent e) {
    switch (e) {
      case eng::AppEvent::FocusLost: Line(std::to_string(frame_) + " focus lost"); break;
      case eng::AppEvent::FocusGained: Line(std::to_string(frame_) + " focus gained"); break;
      case eng::AppEvent::EnteredBackground: Line(std::to_string(frame_) + " background enter"); break;
      case eng::AppEvent::EnteredForeground: Line(std::to_string(frame_) + " background leave"); break;
    }
  });
  return true;
}

void InputRecorder::BeginFrame(int frame, float dt) {
  if (!file_) return;
  frame_ = frame;
  // The stored size starts at 0 x 0, so a real screen size is written ahead of the first frame's
  // time step.
  if (eng::Screen::Width() != width_ || eng::Screen::Height() != height_) {
    width_ = eng::Screen::Width();
    height_ = eng::Screen::Height();
    Line(std::to_string(frame) + " size " + std::to_string(width_) + " " + std::to_string(height_));
  }
  Line(std::to_string(frame) + " dt " + Number(dt));
}

void InputRecorder::Line(const std::string& text) {
  if (!file_) return;
  if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) failed_ = true;
}

// The last frame run closes the recording, so that its replay stops there
// (frame_ is already the frame after it).
bool InputRecorder::Close() {
  if (!file_) return !failed_;
  // After 30 frames frame_ is 31 and the line is "30 end"; when no frame ran it is still 1 and no
  // end is written.
  if (frame_ > 1) Line(std::to_string(frame_ - 1) + " end");
  eng::Input::SetSourceListener({});
  eng::PointerRouter::Get().edgeListener = {};
  eng::AppLifecycle::Unsubscribe(lifecycleToken_);
  // Closing writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace app
