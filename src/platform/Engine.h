#pragma once
// The engine: world, clock, scheduler, the state of every engine module, the
// main-thread mailbox, the ad network, the plugged-in systems, and the frame,
// always in this order:
//   1. input is polled (each named button: went down, went up, held), then
//      the calls posted to the mailbox from other threads run, in order
//   2. first-frame hooks of components enabled since the last frame
//   3. physics: while the accumulated scaled time holds a fixed step, the
//      physics-step hooks run, then the physics system steps and delivers contacts
//   4. each-frame hooks
//   5. due delayed calls, then timed sequences whose waits have elapsed
//   6. animation
//   7. drawing
//   8. end-of-frame waits resume; destroyed objects go; systems finish the
//      frame (a requested scene load takes effect)
// A time scale of 0 holds physics, scaled waits, delayed calls and movement;
// unscaled time still runs.
//
// An engine owns what the modules below it keep between calls: the asset
// store, the buttons and input settings, the settings store, the pointer
// router, the screen size, the app lifecycle, the device answers, the project
// settings and layer names, the animation library and running controllers,
// the scene flow, the sound and drawing outputs, the enabled sprite renderers
// and canvases, and the random source. It
// hands each module a pointer to its own state while it is the current engine
// (see base/Service.h), so the modules' static calls (`Assets::Load`,
// `Time::Delta`, `Input::ButtonDown`, ...) reach it and a new engine starts
// from nothing the last one left. Only type data stays process-wide: the type
// registry and the handle tables (handles carry generations, so one from an
// earlier engine reads as none), and the log's sinks.
//
//   eng::EngineConfig config;      // the app fills it from the command line
//   config.assetsDir = "assets";
//   config.systems = true;         // input, physics, animation and scenes
//   eng::Engine engine(config);
//   engine.RunFrames(60, 1.0f / 60);
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/MainThreadMailbox.h"
#include "platform/time/Scheduler.h"

namespace eng {

class AdNetwork;
class JavaBridge;
struct AnimationLibraryState;
struct AppLifecycleState;
struct AssetStore;
struct AudioOutput;
struct DeviceState;
struct InputSettingsState;
struct InputState;
struct LayerNames;
struct LiveCanvases;
struct LiveControllers;
struct LiveSpriteRenderers;
struct RandomState;
struct RenderOutput;
struct SceneFlow;
struct ScreenState;
class AnimationSystem;
class InputSystem;
class FocusSystem;
class PhysicsSystem;
class PointerRouter;
class ProjectSettings;
class SceneManager;
class SettingsFile;

struct EngineConfig {
  std::string assetsDir;                 // empty: the folder "assets" beside the executable
  std::optional<std::string> dataDir;    // the settings file's folder ("": the user's); none: in memory only
  int screenWidth = 1280;                // until a backend says otherwise
  int screenHeight = 720;
  uint64_t seed = 0;                     // of the random source; none given: its fixed start
  bool seeded = false;
  std::string language;                  // a language to use instead of the device's (name or tag)
  bool loadProjectSettings = false;      // read the "project" asset (layers, tags, physics)
  bool loadInputSettings = false;        // read the "input" asset (named buttons)
  // Make the standard systems, in the frame's order: input, physics (set up
  // from the project settings), animation and scene loading.
  bool systems = false;
  // A system that takes part in each step before the standard ones (the
  // window backend: the input it feeds is seen the same frame); not owned.
  EngineSystem* first = nullptr;
};

class Engine final : public SystemHost {
 public:
  // Fixed physics steps a frame runs at most, whatever its length.
  static constexpr int kMaxPhysicsStepsPerFrame = 16;

  Engine() : Engine(EngineConfig()) {}
  explicit Engine(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  World& GetWorld() override { return *world_; }
  Scheduler& GetScheduler() { return *scheduler_; }
  Clock& GetClock() override { return clock_; }
  PointerRouter& GetPointerRouter() { return *pointers_; }
  // The standard systems (config.systems), or nullptr.
  PhysicsSystem* GetPhysics() { return physics_.get(); }
  SceneManager* GetScenes() { return scenes_.get(); }

  MainThreadMailbox& GetMailbox() { return mailbox_; }

  // The ad network the game talks to (the desktop's simulation, the phone's
  // SDK); none until the app installs one. The engine owns it and, as it is
  // also a system, calls it in the frame after the systems added before it.
  void SetAdNetwork(std::unique_ptr<AdNetwork> network);
  AdNetwork* GetAdNetwork() { return adNetwork_.get(); }
  // The host's Java, on a phone; none on the desktop. Goes after the network.
  void SetJavaBridge(std::unique_ptr<JavaBridge> bridge);
  JavaBridge* GetJavaBridge() { return javaBridge_.get(); }

  // Systems are called in the order they were added; the engine does not own
  // those added here.
  void AddSystem(EngineSystem* system) override;
  void RemoveSystem(EngineSystem* system) override;

  void RunFrame(float unscaledDelta);
  void RunFrames(int count, float unscaledDelta);

  // The language given was not one the device knows (config.language).
  bool LanguageRejected() const { return languageRejected_; }

 private:
  void InstallServices();
  void UninstallServices();

  // The modules' state; it outlives the world, whose last hooks may still use it.
  std::unique_ptr<RandomState> random_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<InputSettingsState> inputSettings_;
  std::unique_ptr<SettingsFile> settings_;
  std::unique_ptr<ScreenState> screen_;
  std::unique_ptr<AppLifecycleState> lifecycle_;
  std::unique_ptr<DeviceState> device_;
  std::unique_ptr<ProjectSettings> project_;
  std::unique_ptr<LayerNames> layers_;
  std::unique_ptr<AnimationLibraryState> animations_;
  std::unique_ptr<LiveControllers> liveControllers_;
  std::unique_ptr<SceneFlow> sceneFlow_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<RenderOutput> render_;
  std::unique_ptr<PointerRouter> pointers_;
  std::unique_ptr<LiveSpriteRenderers> spriteRenderers_;
  std::unique_ptr<LiveCanvases> canvases_;

  Clock clock_;
  MainThreadMailbox mailbox_;
  std::unique_ptr<JavaBridge> javaBridge_;
  std::unique_ptr<AdNetwork> adNetwork_;  // after the bridge: it may call Java as it goes
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;

  std::unique_ptr<InputSystem> inputSystem_;
  std::unique_ptr<FocusSystem> focus_;  // the menus, right after the input
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<EngineSystem*> systems_;
  double physicsAccumulator_ = 0;
  bool languageRejected_ = false;
};

}  // namespace eng
