/*
 * Builds the state of the engine's modules, makes it reachable through the service slots and runs
 * the frame over the world, the scheduler and the plugged-in systems. The constructor installs the
 * slots early, because the set-up calls after it are static functions that work on the current
 * engine's state. The slots are shared by all live engines, so the destructor takes them back for
 * its own teardown and then hands them to the newest engine left. RunFrame walks one list of
 * systems at several steps, so the order of adding decides the order of calls.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/bridges/JavaUrlOpener.h"
#include "platform/device/Device.h"
#include "platform/device/IcuData.h"
#include "platform/base/Random.h"
#include "platform/base/Service.h"
#include "platform/bridges/AdNetwork.h"
#include "platform/bridges/JavaBridge.h"
#include "platform/device/AppLifecycle.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "platform/storage/SettingsFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"

namespace eng {

namespace {
// Live engines, oldest first; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

Engine::Engine(const EngineConfig& config)
    : random_(std::make_unique<RandomState>()),
      assets_(std::make_unique<AssetStore>()),
      input_(std::make_unique<InputState>()),
      inputSettings_(std::make_unique<InputSettingsState>()),
      settings_(std::make_unique<SettingsFile>()),
      screen_(std::make_unique<ScreenState>()),
      lifecycle_(std::make_unique<AppLifecycleState>()),
      device_(std::make_unique<DeviceState>()),
      project_(std::make_unique<ProjectSettings>()),
      layers_(std::make_unique<LayerNames>()),
      animations_(std::make_unique<AnimationLibraryState>()),
      liveControllers_(std::make_unique<LiveControllers>()),
      sceneFlow_(std::make_unique<SceneFlow>()),
      audio_(std::make_unique<AudioOutput>()),
      render_(std::make_unique<RenderOutput>()),
      pointers_(std::make_unique<PointerRouter>()),
      spriteRenderers_(std::make_unique<LiveSpriteRenderers>()),
      canvases_(std::make_unique<LiveCanvases>()) {
  LiveEngines().push_back(this);
  // The scheduler, world and physics do not exist yet; InstallServices skips them while they are
  // null.
  InstallServices();
  audio_->silent.UseClock(&clock_);
  // The world holds on to this scheduler, so the scheduler is made first and, in the destructor,
  // destroyed after it.
  scheduler_ = std::make_unique<Scheduler>();
  world_ = std::make_unique<World>(*scheduler_);
  // Room for the usual systems without regrowth, not a limit: the standard set with a first system
  // makes six, and an ad network a seventh.
  systems_.reserve(8);

  // The modules' component types, for scenes and for what animations drive.
  RegisterPhysicsTypes();
  // The type registry is process-wide while these calls run for each engine, so registering the
  // same types again has to be harmless.
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterAnimationTypes();

  // Each kind's loader once, before anything asks; the scene layer finds templates.
  Sprite::InstallLoader();
  AnimationLibrary::SetDefaultSpriteLoader([](const std::string& path) -> FrameValue { return Sprite::Load(path); });
  AnimationLibrary::InstallLoaders();
  AudioClip::InstallLoader();
  SceneLoader::InstallTemplateFinder(*world_);

  if (!config.assetsDir.empty()) Assets::SetRoot(config.assetsDir);
  // Reads the root, so it has to come after SetRoot. With an empty assetsDir the root stays at its
  // default.
  IcuData::UseAssetCopy(Assets::Root());
  Screen::SetSize(config.screenWidth, config.screenHeight);
  if (config.seeded) Random::Seed(config.seed);
  // An unknown language does not stop the start; it is only remembered for LanguageRejected. With
  // no language given the flag stays false.
  if (!config.language.empty()) languageRejected_ = !Device::OverrideLanguage(config.language);
  // Assets are read from here on, which needs the root set above. The project settings must also
  // be loaded before physics is configured from them below.
  if (config.loadProjectSettings) ProjectSettings::Load();
  if (config.loadInputSettings) InputSettings::Load();
  if (config.dataDir) Settings::Open(*config.dataDir);

  // The order of these additions is the order of calls within each step: the first system, input,
  // focus, physics, animation, scenes.
  if (config.first) AddSystem(config.first);
  if (config.systems) {
    inputSystem_ = std::make_unique<InputSystem>();
    AddSystem(inputSystem_.get());
    focus_ = std::make_unique<FocusSystem>();
    AddSystem(focus_.get());
    const ProjectSettings& project = ProjectSettings::Current();
    physics_ = std::make_unique<PhysicsSystem>(*this);  // adds itself
    physics_->Configure(project.gravity, project.fixedStep, project.ignoredLayerContacts);
    animation_ = std::make_unique<AnimationSystem>();
    AddSystem(animation_.get());
    scenes_ = std::make_unique<SceneManager>(*world_);
    AddSystem(scenes_.get());
  }
}

// Works for an engine that is not the newest. With A and then B alive, destroying A makes A
// current for its teardown, and the last line then makes B current again; destroying B gives the
// slots back to A.
Engine::~Engine() {
  // The engine's own systems go first, then the world (its last hooks still
  // reach every module), and the modules' state last. The ad network goes
  // before them all: its threads may still post, and its advert is a world's.
  InstallServices();
  SetAdNetwork(nullptr);
  SetJavaBridge(nullptr);
  scenes_.reset();
  animation_.reset();
  physics_.reset();
  focus_.reset();
  inputSystem_.reset();
  world_.reset();
  scheduler_.reset();
  // Only after the world is gone, since its last hooks still find the modules through these slots.
  UninstallServices();
  auto& live = LiveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (!live.empty()) live.back()->InstallServices();
}

// Hands out plain pointers; ownership stays with the engine's members. It runs at construction, at
// the start of destruction, and on the engine that becomes current when another one goes.
void Engine::InstallServices() {
  ServiceSlot<Engine>::Install(this);
  ServiceSlot<Clock>::Install(&clock_);
  ServiceSlot<RandomState>::Install(random_.get());
  ServiceSlot<AssetStore>::Install(assets_.get());
  ServiceSlot<InputState>::Install(input_.get());
  ServiceSlot<InputSettingsState>::Install(inputSettings_.get());
  ServiceSlot<SettingsFile>::Install(settings_.get());
  ServiceSlot<ScreenState>::Install(screen_.get());
  ServiceSlot<AppLifecycleState>::Install(lifecycle_.get());
  ServiceSlot<DeviceState>::Install(device_.get());
  ServiceSlot<ProjectSettings>::Install(project_.get());
  ServiceSlot<LayerNames>::Install(layers_.get());
  ServiceSlot<AnimationLibraryState>::Install(animations_.get());
  ServiceSlot<LiveControllers>::Install(liveControllers_.get());
  ServiceSlot<SceneFlow>::Install(sceneFlow_.get());
  ServiceSlot<AudioOutput>::Install(audio_.get());
  ServiceSlot<RenderOutput>::Install(render_.get());
  ServiceSlot<PointerRouter>::Install(pointers_.get());
  ServiceSlot<LiveSpriteRenderers>::Install(spriteRenderers_.get());
  ServiceSlot<LiveCanvases>::Install(canvases_.get());
  ServiceSlot<AdNetwork>::Install(adNetwork_.get());
  ServiceSlot<JavaBridge>::Install(javaBridge_.get());
  // These three are skipped while null, unlike the network and bridge above, whose pointers are
  // passed on even when null.
  if (scheduler_) Scheduler::MakeCurrent(scheduler_.get());
  if (world_) World::MakeCurrent(world_.get());
  if (physics_) ServiceSlot<PhysicsSystem>::Install(physics_.get());
}

// Mirrors InstallServices slot by slot, so a module state added there needs its line here too. The
// scheduler, world and physics have none, as the destructor has already destroyed them.
void Engine::UninstallServices() {
  ServiceSlot<Engine>::Uninstall(this);
  ServiceSlot<Clock>::Uninstall(&clock_);
  ServiceSlot<RandomState>::Uninstall(random_.get());
  ServiceSlot<AssetStore>::Uninstall(assets_.get());
  ServiceSlot<InputState>::Uninstall(input_.get());
  ServiceSlot<InputSettingsState>::Uninstall(inputSettings_.get());
  ServiceSlot<SettingsFile>::Uninstall(settings_.get());
  ServiceSlot<ScreenState>::Uninstall(screen_.get());
  ServiceSlot<AppLifecycleState>::Uninstall(lifecycle_.get());
  ServiceSlot<DeviceState>::Uninstall(device_.get());
  ServiceSlot<ProjectSettings>::Uninstall(project_.get());
  ServiceSlot<LayerNames>::Uninstall(layers_.get());
  ServiceSlot<AnimationLibraryState>::Uninstall(animations_.get());
  ServiceSlot<LiveControllers>::Uninstall(liveControllers_.get());
  ServiceSlot<SceneFlow>::Uninstall(sceneFlow_.get());
  ServiceSlot<AudioOutput>::Uninstall(audio_.get());
  ServiceSlot<RenderOutput>::Uninstall(render_.get());
  ServiceSlot<PointerRouter>::Uninstall(pointers_.get());
  ServiceSlot<LiveSpriteRenderers>::Uninstall(spriteRenderers_.get());
  ServiceSlot<LiveCanvases>::Uninstall(canvases_.get());
  ServiceSlot<AdNetwork>::Uninstall(adNetwork_.get());
  ServiceSlot<JavaBridge>::Uninstall(javaBridge_.get());
}

// Without a current engine this goes to ThrowMissing instead of giving back null; callers that can
// do without an engine ask Exists first.
Engine& Engine::Current() {
  Engine* engine = ServiceSlot<Engine>::Find();
  if (!engine) ThrowMissing("engine (none is running)");
  return *engine;
}
bool Engine::Exists() { return ServiceSlot<Engine>::Find() != nullptr; }

// No check for duplicates: a system added twice is called twice in each step, and RemoveSystem
// takes out both entries.
void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// A network or bridge set on the current engine is reachable at once.
void Engine::SetAdNetwork(std::unique_ptr<AdNetwork> network) {
  // The slot belongs to the current engine. A network set on another engine is only stored and
  // joins that engine's systems; InstallServices publishes it when the engine becomes current.
  const bool current = ServiceSlot<Engine>::Find() == this;
  if (adNetwork_) {
    // The list and the slot hold plain pointers, so the old network leaves both before the
    // assignment below destroys it.
    RemoveSystem(adNetwork_.get());
    ServiceSlot<AdNetwork>::Uninstall(adNetwork_.get());
  }
  adNetwork_ = std::move(network);
  if (adNetwork_) {
    AddSystem(adNetwork_.get());
    if (current) ServiceSlot<AdNetwork>::Install(adNetwork_.get());
  }
}

void Engine::SetJavaBridge(std::unique_ptr<JavaBridge> bridge) {
  // Taken out of the slot before the assignment destroys it. Passing null just removes the bridge.
  if (javaBridge_) ServiceSlot<JavaBridge>::Uninstall(javaBridge_.get());
  javaBridge_ = std::move(bridge);
  if (javaBridge_ && ServiceSlot<Engine>::Find() == this) {
    ServiceSlot<JavaBridge>::Install(javaBridge_.get());
    // On a phone addresses go to its activities (send-to for mail, view for web pages).
    JavaBridge* java = javaBridge_.get();
    Device::SetUrlOpener([java](const std::string& url) { return OpenUrlWithJava(*java, url); });
  }
}

void Engine::RunFrame(float unscaledDelta) {
  // The clock moves first, because the scheduler and everything later in the frame read the time
  // it sets.
  clock_.BeginFrame(unscaledDelta);
  scheduler_->BeginFrame(clock_.Frame(), clock_.Now());
  // Loops over systems go by index and read the size again each time, so a system added during a
  // call neither invalidates the loop nor waits for the next frame.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollInput();
  // After the systems' input step, so that what a lock-step simulation
  // posted for this frame's time is heard in this frame.
  mailbox_.RunPosted();

  world_->RunStarts();

  // Read once, so a fixed step changed during the frame counts from the next one.
  const float step = clock_.FixedStep();
  physicsAccumulator_ += clock_.Delta();
  // A small tolerance keeps 0.02 s frames from drifting a step late.
  int steps = 0;
  // With a step of 0.02 and a delta of 0.05, the first frame runs two steps and keeps 0.01; the
  // next has 0.06 and runs three. The tolerance can leave the remainder just below zero, and the
  // next frame's delta makes up for it.
  while (physicsAccumulator_ >= step - 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= step;
    ++steps;
    // The clock stays in its physics step for both the hooks and the systems, so they share the
    // same step time.
    clock_.EnterPhysicsStep(step);
    world_->RunPhysicsHooks();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(step);
    clock_.LeavePhysicsStep();
  }
  // The time beyond the cap is dropped: a long frame slows the simulation
  // down rather than making every later frame longer still.
  if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ >= step) physicsAccumulator_ = 0;

  world_->RunUpdates();

  scheduler_->RunDelayedCalls();
  scheduler_->RunSequences();

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(clock_.Delta());
  // A loop of its own, so that nothing is drawn before every system has finished animating.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw();

  scheduler_->RunEndOfFrame();
  // Before EndFrame, so that systems finishing the frame, such as a scene load, meet a world
  // already cleared of destroyed objects.
  world_->CollectGarbage();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

// Each frame gets the same delta; a count of zero or less runs none.
void Engine::RunFrames(int count, float unscaledDelta) {
  for (int i = 0; i < count; ++i) RunFrame(unscaledDelta);
}

}  // namespace eng
