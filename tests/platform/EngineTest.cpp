// Each engine owns the state of the modules below it: a second engine in the
// same process, after the first or beside it, starts from nothing the first left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Random.h"
#include "platform/device/AppLifecycle.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/InputSettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/storage/Settings.h"
#include "platform/time/Clock.h"
#include "platform/time/Sequence.h"
#include "platform/ui/PointerRouter.h"

namespace {

using namespace eng;

// What a game could see of the modules' state through their static calls.
struct Seen {
  std::string root;
  bool hasLoader = false, held = false, stored = false, focus = false, inputSettings = false, knownTag = false;
  int width = 0, height = 0, pointersDown = 0;
  uint32_t draw = 0;
  std::string layer5, culture;
  float fixedStep = 0;
  LoadPriority priority = LoadPriority::Normal;
  bool speakerPlays = false;
  size_t objects = 0, pendingCalls = 0, sequences = 0;
  uint64_t frame = 0;
  // The comparison covers every field, so a new one joins the checks by itself. It needs a reading
  // in Look, and a change in Stir to be worth comparing.
  bool operator==(const Seen&) const = default;
};

// An asset type only this test loads.
struct Probe {
  static constexpr const char* kAssetKind = "probe";
};

// It lives for the whole process, so its address outlasts every engine that is given it, and Look
// can recognise it by that address.
SilentAudioDevice speaker;  // a device a backend would set

// The static calls answer for the current engine, while the world and the scheduler come from the
// argument. Pass the current engine, or the result mixes two of them.
Seen Look(Engine& engine) {
  Seen s;
  s.root = Assets::Root();
  s.hasLoader = Assets::HasLoader<Probe>();
  s.held = Input::Button("Probe");
  s.stored = Settings::HasKey("probe");
  s.focus = AppLifecycle::HasFocus();
  s.inputSettings = InputSettings::Installed();
  s.knownTag = Tags::Known("Probe");
  s.width = Screen::Width();
  s.height = Screen::Height();
  s.pointersDown = PointerRouter::Get().DownCount();
  s.layer5 = Layers::LayerToName(5);
  s.culture = Device::Culture();
  s.fixedStep = ProjectSettings::Current().fixedStep;
  s.priority = Scenes::BackgroundPriority();
  s.speakerPlays = &AudioDevice::Current() == &speaker;
  s.objects = engine.GetWorld().CountObjects(engine.GetWorld().ActiveScene());
  s.pendingCalls = engine.GetScheduler().PendingCalls();
  s.sequences = engine.GetScheduler().RunningCount();
  s.frame = Time::Frame();
  s.draw = Random::NextU32();  // last: it moves the source on
  return s;
}

class Waiter : public Component {
 public:
  // The wait outlasts the three frames Stir runs, so the sequence still counts as running when
  // Look is called.
  Sequence Linger() { co_await Wait(10); }
};

// Changes everything Look can see.
void Stir(Engine& engine) {
  Assets::SetRoot("/nowhere");
  Assets::SetLoader<Probe>([](const std::string&, std::string&) { return std::make_shared<Probe>(); });
  Input::Press("Probe");
  Input::Poll();
  Settings::SetInt("probe", 3);
  AppLifecycle::Post(AppEvent::FocusLost);
  InputSettings settings;
  std::string error;
  // A failed ASSERT leaves Stir but not the test that called it, so the changes below would be
  // skipped and the caller's checks would fail in turn.
  ASSERT_TRUE(InputSettings::Parse(R"({"buttons": [{"name": "Probe"}]})", "input.json", settings, error)) << error;
  InputSettings::Install(settings);
  Tags::Set({"Probe"});
  Screen::SetSize(640, 480);
  PointerRouter::Get().Down(0, {10, 10});
  PointerRouter::Get().Dispatch();
  // Only entry 5 differs from the defaults, the same index Look reads.
  auto names = Layers::Defaults();
  names[5] = "Water";
  Layers::SetNames(names);
  Device::OverrideLanguage("French");
  ProjectSettings project;
  project.fixedStep = 0.01f;
  ProjectSettings::SetCurrent(project);
  Scenes::SetBackgroundPriority(LoadPriority::High);
  AudioDevice::SetCurrent(&speaker);
  Random::Seed(99);
  SceneObject* o = engine.GetWorld().CreateObject("Probe");
  Waiter* waiter = o->Add<Waiter>();
  waiter->StartSequence(waiter->Linger());
  // These three frames are the frame count the first test expects, and they run with the new
  // object and its sequence already in place.
  engine.RunFrames(3, 1.0f / 60);
}

TEST(EngineTest, ASecondEngineAfterTheFirstStartsClean) {
  Seen fresh;
  {
    // The inner scope ends this engine before the next is made, so the fresh reading comes from an
    // engine that had no other beside it.
    Engine engine;
    fresh = Look(engine);
  }
  {
    Engine first;
    Stir(first);
    Seen stirred = Look(first);
    EXPECT_NE(stirred.root, fresh.root);
    // These checks show that Stir took effect. Without them the final comparison could pass
    // because nothing had ever changed.
    EXPECT_TRUE(stirred.hasLoader && stirred.held && stirred.stored && stirred.inputSettings && stirred.knownTag);
    EXPECT_FALSE(stirred.focus);
    EXPECT_TRUE(stirred.speakerPlays);
    EXPECT_EQ(stirred.width, 640);
    EXPECT_EQ(stirred.pointersDown, 1);
    EXPECT_EQ(stirred.layer5, "Water");
    EXPECT_EQ(stirred.priority, LoadPriority::High);
    // The one extra object is the "Probe" that carries the Waiter.
    EXPECT_EQ(stirred.objects, fresh.objects + 1);
    EXPECT_EQ(stirred.sequences, 1u);
    EXPECT_EQ(stirred.frame, 3u);
  }
  Engine second;
  EXPECT_EQ(Look(second), fresh);
}

TEST(EngineTest, AnEngineMadeBesideAnotherStartsCleanAndHandsItBackWhenItGoes) {
  Seen fresh;
  {
    Engine engine;
    fresh = Look(engine);
  }
  Engine first;
  Stir(first);
  // Look draws a random number and so moves the source on. Seeding with 5 before both readings
  // gives both the same draw; otherwise the first engine could never match its earlier reading.
  Random::Seed(5);
  const Seen before = Look(first);
  {
    Engine second;
    // The newest engine becomes the current one, which is why the static calls in Look now read
    // its state.
    EXPECT_TRUE(&Engine::Current() == &second);
    EXPECT_EQ(Look(second), fresh);
  }
  // When the second engine goes, the static calls answer for the first again, with the state Stir
  // gave it still in place.
  EXPECT_TRUE(&Engine::Current() == &first);
  Random::Seed(5);
  EXPECT_EQ(Look(first), before);
}

}  // namespace
