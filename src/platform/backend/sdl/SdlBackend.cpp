#include "platform/backend/sdl/SdlBackend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#if defined(NL_SANITIZED)
#include <dlfcn.h>
#include <link.h>
#endif
#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/BrowserServices.h"
#else
namespace eng {
inline void InstallBrowserServices() {}  // outside a browser SDL's own serve
}  // namespace eng
#endif

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/StartupTimes.h"
#include "platform/device/AppLifecycle.h"
#include "platform/device/Device.h"
#include "platform/input/LastInputDevice.h"
#include "platform/backend/ScenePictures.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/Persistence.h"
#include "platform/storage/PlainFile.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"

namespace eng {

namespace {
constexpr double kHiddenFrameInterval = 0.1;  // a hidden window still answers events, ten times a second

std::string SdlError() { return SDL_GetError(); }

// The picture as PNG bytes in memory: written out in one checked write, a full
// disk or a device that takes nothing is an error, which the image library's
// own file writer would not report.
bool EncodePng(SDL_Surface* surface, std::string& png) {
  SDL_RWops* out = SDL_AllocRW();
  if (!out) return false;
  out->hidden.unknown.data1 = &png;
  out->type = SDL_RWOPS_UNKNOWN;
  out->size = [](SDL_RWops* rw) -> Sint64 { return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); };
  // Writes go to the end; the encoder never seeks back.
  out->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    const Sint64 size = Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    if ((whence == RW_SEEK_END || whence == RW_SEEK_CUR) && offset == 0) return size;
    return SDL_SetError("the PNG buffer cannot seek");
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return IMG_SavePNG_RW(surface, out, 1) == 0;
}

// A leak report names the library a leak comes from only while it is loaded,
// and the video system unloads its drivers when it stops. The sanitized build
// keeps every library loaded until the process ends, so that the system
// libraries' own leaks are suppressed by name (tools/lsan.supp).
void KeepLibrariesLoaded() {
#if defined(NL_SANITIZED)
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}
}  // namespace

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(const BackendConfig& config) {
  if (open_) return true;
  // Gamepad buttons by position (South is always the bottom one), smooth scaling.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error("window: cannot start the video system: " + SdlError());
    return false;
  }
  // Drawing in software on X11, the frame goes to the window as it is
  // (shared memory): SDL would otherwise start an OpenGL context only to show
  // it, a tenth of a second and tens of megabytes. (Elsewhere the window has
  // no other way to show a software frame.)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A page is hidden when the player switches tabs or apps: the app in the background.
  hiddenIsBackground_ = driver && SDL_strcmp(driver, "emscripten") == 0;
  bool opened;
  {
    StartupTimes::Scope timing(StartupTimes::Window);
    opened = OpenWindow(config) && OpenRenderer(config);
  }
  if (!opened) {
    Close();
    SDL_Quit();
    return false;
  }
  AddControllerMappings();
  if (TTF_Init() != 0) Log::Error(std::string("text: cannot start the font system: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  OpenSound();
  RenderDevice::SetCurrent(device_.get());
  SceneManager::SetPreparer([this](uint32_t scene, const std::vector<ObjectRef>& templates) {
    ScenePictures::Prepare(*device_, World::Current(), scene, templates);
  });
  Device::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  Device::SetClipboardWriter([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
  InstallBrowserServices();  // in a browser: the page's share sheet, clipboard and new tabs
  lifecycleToken_ = AppLifecycle::Subscribe([](AppEvent e) {
    // Nothing plays while the app is out of sight, and what it stored is
    // written out: a phone may end an app in the background without a word.
    if (e == AppEvent::EnteredBackground) {
      AudioDevice::Current().SetPaused(true);
      Persistence::Flush();
    }
    if (e == AppEvent::EnteredForeground) AudioDevice::Current().SetPaused(false);
  });
  RefreshScreenSize();
  GuessInputDevice();
  open_ = true;
  return true;
}

// Phones, and browsers on a touch screen, are played by touch until a key or
// pad says otherwise; a desktop by its keyboard.
void SdlBackend::GuessInputDevice() {
  const std::string_view platform = SDL_GetPlatform();
  const bool phone = platform == "Android" || platform == "iOS";
  const bool touchBrowser = platform == "Emscripten" && SDL_GetNumTouchDevices() > 0;
  LastInputDevice::SetGuess(phone || touchBrowser ? InputDevice::Touch : InputDevice::Keyboard);
}

// The stored placement, fitted to the displays there are now; else the
// configured size, centred.
WindowPlacement SdlBackend::PlacementToOpen(const BackendConfig& config) const {
  WindowPlacement open;
  open.width = config.width;
  open.height = config.height;
  open.fullscreen = config.fullscreen;
  std::optional<WindowPlacement> stored = config.rememberPlacement ? WindowPlacement::Stored() : std::nullopt;
  if (!stored) return open;
  std::vector<DisplayArea> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
      displays.push_back({r.x, r.y, r.w, r.h});
  }
  WindowPlacement fit = stored->FitTo(displays);
  if (config.sizeGiven) {
    fit.width = config.width;
    fit.height = config.height;
  }
  fit.fullscreen = fit.fullscreen || config.fullscreen;
  return fit;
}

bool SdlBackend::OpenWindow(const BackendConfig& config) {
  rememberPlacement_ = config.rememberPlacement;
  placement_ = PlacementToOpen(config);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = placement_.x ? *placement_.x : int(SDL_WINDOWPOS_CENTERED);
  int y = placement_.y ? *placement_.y : int(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(config.title.c_str(), x, y, placement_.width, placement_.height, flags);
  if (!window_) {
    Log::Error("window: cannot open a window: " + SdlError());
    return false;
  }
  if (config.minWidth > 0 && config.minHeight > 0) SDL_SetWindowMinimumSize(window_, config.minWidth, config.minHeight);
  // Full screen once the window exists, so that leaving it finds the windowed place.
  if (placement_.fullscreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning("window: cannot go full screen: " + SdlError());
    placement_.fullscreen = false;
  }
  Device::SetFullscreenState(placement_.fullscreen);
  SDL_DisplayMode mode;
  int refresh = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 ? mode.refresh_rate : 0;
  double cap = config.frameCap > 0 ? config.frameCap : (refresh > 0 ? refresh : 60);
  frameInterval_ = 1.0 / cap;
  capped_ = config.frameCap > 0;
  return true;
}

bool SdlBackend::OpenRenderer(const BackendConfig& config) {
  Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!config.softwareRenderer) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer_) Log::Warning("window: no accelerated renderer (" + SdlError() + "); drawing in software");
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error("window: cannot draw in the window: " + SdlError());
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  device_ = std::make_unique<SdlRenderDevice>(renderer_);
  Log::Info(std::string("window: drawing with the ") + info.name + " renderer" + (vsync_ ? ", vsync on" : ""));
  return true;
}

// SDL knows most controllers; a "gamecontrollerdb.txt" in the asset folder
// (SDL's mapping format) adds more. SDL_GAMECONTROLLERCONFIG is read by SDL itself.
void SdlBackend::AddControllerMappings() {
  std::string file = Assets::Resolve("gamecontrollerdb", {".txt"});
  if (file.empty()) return;
  int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
  if (added < 0) Log::Warning("input: cannot read the gamepad mappings " + file + ": " + SdlError());
  else Log::Info("input: " + std::to_string(added) + " gamepad mappings read from " + file);
}

// The output opens while the first scene loads and draws; the first frame
// shown settles it. Without one, the silent device stands in behind the same
// device, so that voices handed out meanwhile stay good.
void SdlBackend::OpenSound() {
  silence_.Record(false);
  sound_.SetFallback(&silence_);
  // A browser allows a page sound only after the player touched it.
  if (SDL_strcmp(SDL_GetPlatform(), "Emscripten") == 0) sound_.OpenLater();
  else sound_.OpenInBackground();
  AudioDevice::SetCurrent(&sound_);
  soundSettled_ = false;
}

// A touch, a click or a key: the player is there, and a page may make sound.
void SdlBackend::OpenSoundAtFirstInput(const SDL_Event& e) {
  if (!sound_.WaitsForInput()) return;
  if (e.type != SDL_FINGERDOWN && e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_KEYDOWN) return;
  std::string why;
  if (sound_.OpenNow(why)) Log::Info("audio: the sound is on (opened at the first touch)");
  else Log::Warning("audio: no sound device (" + why + "); the game runs silent");
}

void SdlBackend::SettleSound() {
  if (soundSettled_) return;
  soundSettled_ = true;
  if (sound_.WaitsForInput()) return;
  std::string why;
  if (sound_.Settle(why)) return;
  Log::Warning("audio: no sound device (" + why + "); the game runs silent");
}

const char* SdlBackend::RendererName() const {
  static SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

void SdlBackend::RefreshScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (pw <= 0 || ph <= 0) return;  // minimised: keep the last size
  Screen::SetSize(pw, ph);
  input_.SetScreen({ww > 0 ? float(pw) / float(ww) : 1.0f, wh > 0 ? float(ph) / float(wh) : 1.0f},
                   {float(pw), float(ph)});
}

// ---- events ----

bool SdlBackend::HandleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    OpenSoundAtFirstInput(e);
    if (input_.Handle(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        KeepPlacement();
        break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
      case SDL_RENDER_TARGETS_RESET: ResetTextures("the render targets were reset"); break;
      case SDL_RENDER_DEVICE_RESET: ResetTextures("the graphics device was reset"); break;
      default: HandleAppEvent(e.type); break;
    }
  }
  if (input_.TakeFullscreenToggle()) ToggleFullscreen();
  if (std::optional<bool> wanted = Device::TakeFullscreenRequest(); wanted && *wanted != IsFullscreen())
    ToggleFullscreen();
  // The session may set the screen from the command line: the window's size wins.
  RefreshScreenSize();
  return !quit_;
}

// The windowed place goes to the settings store as it changes; while full
// screen the window's moves are the screen's, not the player's.
void SdlBackend::KeepPlacement() {
  if (!rememberPlacement_ || !window_) return;
  Uint32 flags = SDL_GetWindowFlags(window_);
  placement_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  if (!placement_.fullscreen && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    placement_.x = x;
    placement_.y = y;
    if (w > 0 && h > 0) {
      placement_.width = w;
      placement_.height = h;
    }
  }
  placement_.Store();
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED: KeepPlacement(); break;
    default: break;
  }
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input_.ReleaseAll();
      AppLifecycle::Post(AppEvent::FocusLost);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: AppLifecycle::Post(AppEvent::FocusGained); break;
    // On the desktop a minimised window is the app in the background. (X11
    // also reports a passing "hidden" while a window opens: not news.)
    case SDL_WINDOWEVENT_MINIMIZED:
      hidden_ = true;
      AppLifecycle::Post(AppEvent::EnteredBackground);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      hidden_ = false;
      redraw_ = true;
      AppLifecycle::Post(AppEvent::EnteredForeground);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      if (!hiddenIsBackground_) break;
      hidden_ = true;
      input_.ReleaseAll();
      AppLifecycle::Post(AppEvent::EnteredBackground);
      break;
    case SDL_WINDOWEVENT_SHOWN:
      redraw_ = true;
      if (!hiddenIsBackground_ || !hidden_) break;
      hidden_ = false;
      AppLifecycle::Post(AppEvent::EnteredForeground);
      break;
    case SDL_WINDOWEVENT_LEAVE: PointerRouter::Get().Leave(PointerHandler::kMouse); break;
    default: break;
  }
}

void SdlBackend::HandleAppEvent(Uint32 type) {
  switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      hidden_ = true;
      AppLifecycle::Post(AppEvent::EnteredBackground);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      hidden_ = false;
      // A phone may have taken the graphics memory away while we were out of sight.
      ResetTextures("the app came back to the foreground");
      AppLifecycle::Post(AppEvent::EnteredForeground);
      break;
    default: break;
  }
}

void SdlBackend::ResetTextures(const char* why) {
  Log::Info(std::string("window: ") + why + "; making the pictures again");
  device_->DropTextures();
  redraw_ = true;
}

bool SdlBackend::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::ToggleFullscreen() {
  bool full = IsFullscreen();
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning("window: cannot switch fullscreen: " + SdlError());
    return;
  }
  Device::SetFullscreenState(!full);
  ResetTextures(full ? "left fullscreen" : "went fullscreen");
  KeepPlacement();
}

// ---- the frame ----

void SdlBackend::PollInput() {
  AppLifecycle::Deliver();
  PointerRouter::Get().Dispatch();
}

void SdlBackend::Draw() {
  if (const uint32_t scene = World::Current().ActiveScene(); scene != scene_) {
    scene_ = scene;
    device_->ForgetUnused();
  }
  if (hidden_) return;
  bool changed = frame_.Build(*device_);
  if (!changed && !redraw_) {
    ++skipped_;
    return;
  }
  device_->Render(frame_.List());
  SDL_RenderPresent(renderer_);
  presented_ = true;
  if (!StartupTimes::FirstFrameDone() || drawn_ == 0) {
    StartupTimes::FirstFrame();
    SettleSound();
    KeepPlacement();  // the place it opened at, should it never move
  }
  redraw_ = device_->EndFrame();  // a sharper picture was made: show it next frame
  ++drawn_;
}

void SdlBackend::PaceFrame() {
  const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
  pacer_.SetInterval(hidden_ ? kHiddenFrameInterval : frameInterval_);
  // Only a present waits for the display; a frame left undrawn (a still
  // screen) or a cap below the refresh rate is paced here.
  const bool displayPaced = vsync_ && presented_ && !capped_;
  presented_ = false;
  const double wait = pacer_.WaitAfter(now, displayPaced);
  if (Uint32 ms = Uint32(wait * 1000.0); ms > 0) SDL_Delay(ms);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  // What is on screen was presented and may be gone from the back buffer: draw it again.
  RefreshScreenSize();
  device_->Render(frame_.List());
  int w = Screen::Width(), h = Screen::Height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  std::string png, why;
  ok = ok && EncodePng(shot, png);
  if (!ok) why = SdlError();
  ok = ok && WritePlainFile(path, png, why);
  if (!ok) Log::Error("window: cannot save the screenshot " + path + ": " + why);
  else Log::Info("window: saved the screenshot " + path);
  if (shot) SDL_FreeSurface(shot);
  redraw_ = true;
  return ok;
}

void SdlBackend::Close() {
  if (open_) {  // what Open gave the engine goes back while the engine is there
    if (lifecycleToken_) AppLifecycle::Unsubscribe(lifecycleToken_);
    if (RenderDevice::Current() == device_.get()) RenderDevice::SetCurrent(nullptr);
    SceneManager::SetPreparer(nullptr);
    if (&AudioDevice::Current() == &sound_ || &AudioDevice::Current() == &silence_) AudioDevice::SetCurrent(nullptr);
    Device::SetUrlOpener(nullptr);
    Device::SetClipboardWriter(nullptr);
    Device::SetSharer(nullptr);
  }
  lifecycleToken_ = 0;
  input_.CloseControllers();
  sound_.Close();
  device_.reset();
  if (open_) KeepLibrariesLoaded();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (open_) {
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
  open_ = false;
}

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace eng
