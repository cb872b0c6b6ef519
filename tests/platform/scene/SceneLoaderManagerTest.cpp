// The scene manager: loads at the end of the frame, the scene list, kept
// objects, refusals, and background loads built in slices with held activation.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/World.h"
#include "platform/scene/SceneLoaderProbe.h"

using namespace eng;
using scene_loader_test::Probe;

namespace {

// Keeps the names of the "scene" trace records.
class SceneTrace : public TraceSink {
 public:
  SceneTrace() { Trace::SetSink(this); }
  // Unhooks the sink so that tracing does not keep a pointer to a destroyed object.
  ~SceneTrace() override { Trace::SetSink(nullptr); }
  void Record(std::string_view kind, std::initializer_list<TraceField> fields) override {
    if (kind != "scene") return;
    // The name is copied into a string, because the view need not stay valid after the call.
    for (const TraceField& f : fields)
      if (f.name == "name") names.emplace_back(std::get<std::string_view>(f.value));
  }
  std::vector<std::string> names;
};

class SceneLoaderManagerTest : public scene_loader_test::FixtureAssetsTest {
 protected:
  // The base fixture has already pointed the assets at the test files, which the scene list is
  // read from. EXPECT is used because ASSERT returns from the function, which a constructor does
  // not allow.
  SceneLoaderManagerTest() {
    engine.AddSystem(&manager);
    EXPECT_TRUE(manager.ReadSceneList());
    token = Scenes::OnLoaded([this](const std::string& name) { loaded.push_back(name); });
  }
  ~SceneLoaderManagerTest() override {
    // The callback captures this fixture, so it has to go before the fixture's members do.
    Scenes::RemoveOnLoaded(token);
    // The priority is shared between tests, and one of them changes it.
    Scenes::SetBackgroundPriority(LoadPriority::Normal);
  }

  // Frames until the load is done or its progress stops at 0.9, at most 200.
  int FramesUntilHeld(SceneLoad& load, std::vector<float>& progress) {
    int frames = 0;
    // The cap of 200 frames makes a stalled load end in a failed expectation and not in an endless
    // loop.
    while (!load.IsDone() && load.Progress() < 0.9f && frames < 200) {
      Frame();
      ++frames;
      progress.push_back(load.Progress());
    }
    return frames;
  }

  // Declared before the manager, so the sink is in place before the manager exists and is removed
  // after the manager is gone.
  SceneTrace trace;
  SceneManager manager{world()};
  std::vector<std::string> loaded;
  int token = 0;
};

TEST_F(SceneLoaderManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  // LoadNow switches within the call, while Scenes::Load waits for the end of the frame.
  ASSERT_TRUE(manager.LoadNow("First"));
  EXPECT_EQ(Scenes::ActiveName(), "First");
  EXPECT_EQ(Scenes::ActiveBuildIndex(), 0);
  EXPECT_EQ(Scenes::Count(), 5);
  ObjectRef keeper = CreateObject("Keeper");
  KeepAcrossLoads(keeper.Get());
  ObjectRef manager0 = world().FindByName("Manager");
  ASSERT_TRUE(manager0);

  // True means that the request was accepted; a file that turns out to be broken still gets true
  // and fails later.
  EXPECT_TRUE(Scenes::Load("Second"));
  EXPECT_EQ(Scenes::ActiveName(), "First");  // not before the end of the frame
  Frame();
  EXPECT_EQ(Scenes::ActiveName(), "Second");
  EXPECT_EQ(Scenes::ActiveBuildIndex(), 1);
  EXPECT_FALSE(manager0);
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(keeper->ActiveInScene());
  EXPECT_NE(world().FindByName("Second Root"), nullptr);

  EXPECT_TRUE(Scenes::Load(0));  // by build index
  Frame();
  EXPECT_EQ(Scenes::ActiveName(), "First");
  EXPECT_TRUE(keeper);
  EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second", "First"}));
  // The trace has one record for each load, in the same order as the callbacks, the immediate load
  // included.
  EXPECT_EQ(trace.names, loaded);
  EXPECT_TRUE(log.Contains("scenes: 'First' is active (7 objects)"));
}

TEST_F(SceneLoaderManagerTest, UnknownNamesAndBrokenFilesLeaveTheCurrentSceneInPlace) {
  ASSERT_TRUE(manager.LoadNow("First"));
  // Taken before the failures, so that anything they leave behind shows up as a difference.
  const size_t objects = world().CountObjects(world().ActiveScene());
  const size_t roots = world().RootCount();

  // A name outside the list is refused in the call itself, with no frame needed.
  EXPECT_FALSE(Scenes::Load("Nowhere"));
  EXPECT_TRUE(log.ContainsError("cannot load 'Nowhere': it is not in the scene list; the scene 'First' stays"));
  EXPECT_FALSE(Scenes::Load(99));
  EXPECT_TRUE(log.ContainsError("build index 99"));
  EXPECT_EQ(Scenes::LoadInBackground("Nowhere"), nullptr);

  EXPECT_TRUE(Scenes::Load("Broken"));  // in the list: it fails when it is built
  Frame();
  EXPECT_TRUE(log.ContainsError("scenes/Broken.json: object 'Bad' (at /objects/1): component Probe, field 'cuont'"));
  EXPECT_TRUE(Scenes::Load("Missing"));
  Frame();
  EXPECT_TRUE(log.ContainsError("no file 'scenes/Missing.json'"));

  EXPECT_EQ(Scenes::ActiveName(), "First");
  EXPECT_EQ(world().CountObjects(world().ActiveScene()), objects);
  EXPECT_NE(world().FindByName("Manager"), nullptr);
  EXPECT_EQ(world().FindByName("Fine"), nullptr);
  // Gives objects destroyed by the failed builds a frame end to be freed before the roots are
  // counted.
  Frame();
  EXPECT_EQ(world().RootCount(), roots);  // nothing of the failed builds is left
  EXPECT_EQ(loaded, (std::vector<std::string>{"First"}));
}

// Before the first scene there is no scene to stay: the messages say so.
TEST_F(SceneLoaderManagerTest, FailuresBeforeAnySceneSayNoSceneIsLoaded) {
  EXPECT_FALSE(manager.LoadNow("Broken"));
  EXPECT_TRUE(log.ContainsError("field 'cuont'"));
  EXPECT_FALSE(Scenes::Load("Nowhere"));
  EXPECT_FALSE(Scenes::Load(99));
  EXPECT_TRUE(Scenes::Load("Missing"));
  Frame();
  int said = 0;
  for (const auto& e : log.Entries()) {
    if (e.level != LogLevel::Error) continue;
    EXPECT_EQ(e.text.find("Untitled"), std::string::npos) << e.text;
    said += e.text.find("; no scene is loaded") != std::string::npos;
  }
  // One message for each failed request: "Broken", "Nowhere", index 99, and "Missing", which is
  // reported when the frame ends.
  EXPECT_EQ(said, 4);
}

TEST_F(SceneLoaderManagerTest, ASceneListWithANumberBeyondRangeNamesItsPlace) {
  EXPECT_FALSE(manager.ReadSceneList("OverflowSceneList"));
  EXPECT_TRUE(log.ContainsError("scenes: OverflowSceneList.json: parse error at line 2, column"));
  EXPECT_EQ(manager.Count(), 5);  // the list read before stands
}

TEST_F(SceneLoaderManagerTest, LowPriorityBackgroundLoadSpansFramesHoldsAtNinetyAndRunsNoHook) {
  ASSERT_TRUE(manager.LoadNow("First"));
  // The counters run on from the first scene's own probes, so later checks compare against this
  // number and not against zero.
  const int createdBefore = Probe::created;
  auto load = Scenes::LoadInBackground("Crowd");
  ASSERT_TRUE(load);
  load->SetPriority(LoadPriority::Low);
  // Set before the first frame, as an allowed load activates itself once it is built.
  load->AllowActivation(false);

  std::vector<float> progress;
  const int frames = FramesUntilHeld(*load, progress);
  EXPECT_GT(frames, 5);  // 300 objects at low priority take many frames
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_LT(progress.front(), 0.2f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);

  Frames(10);  // built, but held back
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(Scenes::ActiveName(), "First");
  EXPECT_EQ(Probe::created, createdBefore);
  // Comparing with the created count works because the probes made so far were enabled as well.
  EXPECT_EQ(Probe::enabled, createdBefore);
  EXPECT_EQ(world().FindByName("Row 000"), nullptr);

  load->AllowActivation(true);
  Frame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Failed());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(Scenes::ActiveName(), "Crowd");
  EXPECT_EQ(world().CountObjects(world().ActiveScene()), 300u);
  EXPECT_EQ(Probe::created, createdBefore + 300);
  EXPECT_EQ(world().FindByName("Row 042")->Get<Probe>()->count, 42);
  Frame();
  // OnStart waits for the frame after activation, hence the extra frame above.
  EXPECT_EQ(Probe::started, createdBefore + 300);
  EXPECT_EQ(trace.names.back(), "Crowd");
}

TEST_F(SceneLoaderManagerTest, HigherPriorityBuildsInFewerFramesAndAnAllowedLoadActivatesItself) {
  struct Case {
    LoadPriority priority;
    int frames = 0;
  };
  // The frame counts are left out and start at their default of 0.
  std::vector<Case> cases = {{LoadPriority::Low}, {LoadPriority::Normal}, {LoadPriority::High}};
  for (Case& c : cases) {
    // Puts each round back to the same starting scene, so the frame counts can be compared.
    ASSERT_TRUE(manager.LoadNow("First"));
    Scenes::SetBackgroundPriority(c.priority);  // taken by loads with no priority of their own
    auto load = Scenes::LoadInBackground("Crowd");
    while (!load->IsDone() && c.frames < 200) {
      Frame();
      ++c.frames;
    }
    // Also catches a loop that ended at its cap of 200 frames, as the scene would still be
    // "First".
    EXPECT_EQ(Scenes::ActiveName(), "Crowd");
  }
  EXPECT_GT(cases[0].frames, cases[1].frames);
  EXPECT_GT(cases[1].frames, cases[2].frames);
  EXPECT_GE(cases[2].frames, 1);
}

TEST_F(SceneLoaderManagerTest, FailedBackgroundLoadIsDoneAndFailedAndTheSceneStays) {
  ASSERT_TRUE(manager.LoadNow("First"));
  auto load = Scenes::LoadInBackground("Broken");
  // Holding back activation must not hold back a failure: the load has to end as done and failed
  // within five frames.
  load->AllowActivation(false);
  for (int i = 0; i < 5 && !load->IsDone(); ++i) Frame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(load->Failed());
  EXPECT_TRUE(log.ContainsError("scenes/Broken.json"));
  EXPECT_EQ(Scenes::ActiveName(), "First");
  EXPECT_EQ(world().FindByName("Fine"), nullptr);
  // The failed load no longer occupies the manager.
  EXPECT_FALSE(manager.Loading());
}

}  // namespace
