#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/ScenePictures.h"
#include "platform/base/Log.h"
#include "platform/base/Service.h"
#include "platform/device/AppLifecycle.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/time/Clock.h"
#include "platform/ui/PointerRouter.h"

namespace eng {

namespace {
constexpr const char* kFullscreenKey = "window.fullscreen";
}

HeadlessBackend::~HeadlessBackend() { Close(); }

bool HeadlessBackend::Open(const BackendConfig& config) {
  Screen::SetSize(config.width, config.height);
  drawFrames_ = config.drawFrames;
  RenderDevice::SetCurrent(&drawing_);
  // Frames that are drawn count the pictures a window would make (see RecordingRenderDevice).
  if (drawFrames_)
    SceneManager::SetPreparer([this](uint32_t scene, const std::vector<ObjectRef>& templates) {
      ScenePictures::Prepare(drawing_, World::Current(), scene, templates);
    });
  AudioDevice::SetCurrent(&sound_);
  Device::SetUrlOpener(nullptr);  // addresses are recorded, never opened
  Device::SetClipboardWriter(nullptr);
  Device::SetFullscreenState(Settings::GetInt(kFullscreenKey, 0) != 0);
  sound_.UseClock(ServiceSlot<Clock>::Find());
  // Like the window, nothing plays while the app is in the background.
  lifecycleToken_ = AppLifecycle::Subscribe([this](AppEvent e) {
    if (e == AppEvent::EnteredBackground) sound_.SetPaused(true);
    if (e == AppEvent::EnteredForeground) sound_.SetPaused(false);
  });
  open_ = true;
  return true;
}

bool HeadlessBackend::HandleEvents() { return !quit_; }

void HeadlessBackend::PollInput() {
  // No window: a request for full screen is done as asked, and kept in the
  // key the window keeps it in.
  if (std::optional<bool> wanted = Device::TakeFullscreenRequest()) {
    Device::SetFullscreenState(*wanted);
    Settings::SetInt(kFullscreenKey, *wanted ? 1 : 0);
  }
  AppLifecycle::Deliver();
  PointerRouter::Get().Dispatch();
}

void HeadlessBackend::Draw() {
  if (!drawFrames_) return;
  frame_.BuildList(drawing_);
  drawing_.Render(frame_.List());
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
  Log::Error("headless: no picture to save as " + path +
             ": screenshots need the window (without a screen, run under xvfb-run)");
  return false;
}

void HeadlessBackend::Close() {
  if (!open_) return;
  AppLifecycle::Unsubscribe(lifecycleToken_);
  if (RenderDevice::Current() == &drawing_) RenderDevice::SetCurrent(nullptr);
  if (&AudioDevice::Current() == &sound_) AudioDevice::SetCurrent(nullptr);
  if (drawFrames_) SceneManager::SetPreparer(nullptr);
  open_ = false;
}

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
