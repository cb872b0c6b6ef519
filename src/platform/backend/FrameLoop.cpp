#include "platform/backend/FrameLoop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace eng {

namespace {
EM_JS(void, nl_run_ended, (int status), {
  if (Module.nlEnded) Module.nlEnded(status);
});

// The page's frame callback; a frame rate of 0 means the browser's own
// animation frames. The page hears the end (its shell shows it).
void StepInPage(void* self) {
  auto* loop = static_cast<FrameLoop*>(self);
  if (loop->Step()) return;
  emscripten_cancel_main_loop();
  const int status = loop->Finish();
  delete loop;
  nl_run_ended(status);
}
}  // namespace

int FrameLoop::Run(std::unique_ptr<FrameLoop> loop) {
  emscripten_set_main_loop_arg(StepInPage, loop.release(), 0, 0);
  return 0;
}

}  // namespace eng
#else
namespace eng {

int FrameLoop::Run(std::unique_ptr<FrameLoop> loop) {
  while (loop->Step()) loop->Pace();
  return loop->Finish();
}

}  // namespace eng
#endif
