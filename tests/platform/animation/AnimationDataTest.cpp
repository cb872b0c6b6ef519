// Controller and clip files: what a bad one reports, and the example files played for real.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationFixture.h"
#include "platform/animation/ControllerAsset.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneLoader.h"

using namespace eng;

namespace {

// Feeds controller and clip JSON to AnimationLibrary and checks what comes back: a null or shared
// asset, the errors in the log, and the state and sprite seen while frames are stepped. Most tests
// hand in their text with Provide and then either load the controller directly or let Animated put
// it on an object. Puff counts the calls a clip event makes by name, which works because the
// static registration below ties that name to the method. The last two tests point the asset root
// at the source tree instead and put the old root back when they finish.
class Puff : public Component {
 public:
  int done = 0;
  void PoofDone() { ++done; }
};

// Built during static initialisation, before a test runs, so the scene JSON can create the
// component as "AnimPuff" and a clip event can call "PoofDone".
struct Registration {
  Registration() { TypeRegistry::Get().Add<Puff>("AnimPuff", [](auto& b) { b.Op("PoofDone", &Puff::PoofDone); }); }
} g_registration;

using AnimationDataTest = testing_support::AnimationTest;

const char* kGoodClip = R"({"loop": true, "frames": ["a_0", "a_1"]})";

TEST_F(AnimationDataTest, ABadFileIsReportedAtLoadWithTheFileAndTheName) {
  // The table keeps only a c_str() pointer into this string, so it must outlive the table. Its 300
  // open brackets go past the depth of 256 that the error names.
  static const std::string kDeepClip = "{\"events\": " + std::string(300, '[');
  struct Case {
    const char* what;
    const char* controller;
    const char* clip;  // clips/c, when given
    // Fragments the logged errors must contain; each is looked up by its own call.
    std::vector<const char*> named;
  };
  // The number rows fail at two different stages. 1e400 does not fit a double, so the parser
  // itself stops and gives a line, which is 2 because of the newline put in the text. 1e39 fits a
  // double but not a float (about 3.4e38 at most), so it parses and the error names the field or
  // key instead. 4294967296 is 2^32, one past the largest 32-bit unsigned value, so it cannot be
  // held in a 32-bit int.
  const std::vector<Case> cases = {
      {"a transition to an unknown state",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Nowhere", "exitTime": 1}]}]}]})", nullptr,
       {"ctl/bad.json", "'Nowhere'"}},
      {"a condition on an unknown parameter",
       R"({"parameters": [{"name": "Jump", "type": "trigger"}], "layers": [{"states": [{"name": "A",
          "transitions": [{"to": "A", "conditions": [{"parameter": "Jmp"}]}]}]}]})", nullptr,
       {"ctl/bad.json", "'Jmp'"}},
      {"an unknown speed parameter",
       R"({"layers": [{"states": [{"name": "A", "speedParameter": "fast"}]}]})", nullptr, {"ctl/bad.json", "'fast'"}},
      {"an unknown default state",
       R"({"layers": [{"default": "Sleep", "states": [{"name": "A"}]}]})", nullptr, {"ctl/bad.json", "'Sleep'"}},
      {"a test that does not suit the parameter",
       R"({"parameters": [{"name": "On", "type": "bool"}], "layers": [{"states": [{"name": "A",
          "transitions": [{"to": "A", "conditions": [{"parameter": "On", "greater": 1}]}]}]}]})", nullptr,
       {"ctl/bad.json", "'On'"}},
      {"a transition that would fire every frame",
       R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}, {"name": "B"}]}]})", nullptr,
       {"ctl/bad.json", "'B'"}},
      {"a misspelt key", R"({"layers": [{"states": [{"name": "A", "sped": 2}]}]})", nullptr,
       {"ctl/bad.json", "'sped'"}},
      {"a clip file that is missing", R"({"layers": [{"states": [{"name": "A", "clip": "clips/absent"}]}]})",
       nullptr, {"clips/absent.json"}},
      {"an unknown property in a clip", R"({"layers": [{"states": [{"name": "A", "clip": "clips/c"}]}]})",
       R"({"tracks": [{"property": "renderer.colour", "keys": [[0, 1]]}]})", {"clips/c.json", "renderer.colour"}},
      {"a malformed key in a clip", R"({"layers": [{"states": [{"name": "A", "clip": "clips/c"}]}]})",
       R"({"tracks": [{"path": "Body", "property": "localPosition", "keys": [[0, [1, 2]]]}]})",
       {"clips/c.json", "localPosition", "key 0"}},
      {"broken JSON", R"({"layers": [)", nullptr, {"ctl/bad.json", "parse error"}},
      {"a number beyond double range", "{\"layers\": [{\"weight\":\n 1e400}]}", nullptr,
       {"ctl/bad.json: parse error at line 2, column", "number overflow"}},
      {"a speed beyond float range", R"({"layers": [{"states": [{"name": "A", "speed": 1e39}]}]})", nullptr,
       {"ctl/bad.json", "speed: expected a number within float range"}},
      {"an integer default beyond int",
       R"({"parameters": [{"name": "N", "type": "int", "default": 4294967296}], "layers": [{"states": [{"name": "A"}]}]})",
       nullptr, {"ctl/bad.json", "'N'"}},
      {"a clip number beyond double range", R"({"layers": [{"states": [{"name": "A", "clip": "clips/c"}]}]})",
       "{\"loop\": true,\n\"frameRate\": -1e999}", {"clips/c.json: parse error at line 2, column", "number overflow"}},
      {"a clip frame rate beyond float range", R"({"layers": [{"states": [{"name": "A", "clip": "clips/c"}]}]})",
       R"({"loop": true, "frameRate": 1e39, "frames": ["a_0"]})", {"clips/c.json", "frameRate"}},
      {"a clip key beyond float range", R"({"layers": [{"states": [{"name": "A", "clip": "clips/c"}]}]})",
       R"({"tracks": [{"property": "image.alpha", "keys": [[0, 1], [1e39, 0]]}]})", {"clips/c.json", "key 1"}},
      {"a clip nested beyond the limit", R"({"layers": [{"states": [{"name": "A", "clip": "clips/c"}]}]})",
       kDeepClip.c_str(),
       {"clips/c.json: parse error at line 1", "deeper than 256"}},
  };
  for (const Case& k : cases) {
    // Every row reuses ctl/bad, and several reuse clips/c, so both library and log are emptied
    // first; an error left from an earlier row could otherwise satisfy this one.
    AnimationLibrary::Clear();
    log.Clear();
    Provide("ctl/bad", k.controller);
    if (k.clip) Provide("clips/c", k.clip);
    // A fault in the clip is expected to fail the whole controller, so this one check serves both
    // kinds of row.
    EXPECT_EQ(AnimationLibrary::Controller("ctl/bad"), nullptr) << k.what;
    for (const char* name : k.named) EXPECT_TRUE(log.ContainsError(name)) << k.what << ": no error naming " << name;
  }
}

TEST_F(AnimationDataTest, AMissingSpriteIsReportedWithTheClipFileAndLeavesItsFrameEmpty) {
  Provide("clips/m", R"({"loop": true, "frameRate": 2, "frames": ["a_0", "sprites/missing_1"]})");
  Provide("ctl/m", R"({"layers": [{"states": [{"name": "A", "clip": "clips/m"}]}]})");
  auto* c = Animated("ctl/m");
  // No frame has run yet: the errors must come from loading, not from playing.
  EXPECT_TRUE(log.ContainsError("clips/m.json"));
  EXPECT_TRUE(log.ContainsError("sprites/missing_1"));
  // Unlike a malformed clip, a missing picture is reported but still leaves a usable controller.
  ASSERT_NE(c->Asset(), nullptr);
  // At 2 frames a second each picture lasts 0.5 s and a pass 1 s. The steps reach 0.1 s (frame 0),
  // 0.6 s (the empty frame 1) and 1.1 s, which wraps to 0.1 s and frame 0 again.
  Frame(0.1f);
  EXPECT_EQ(Shown(), "a_0");
  Frame(0.5f);
  // Read directly because Shown() gives "(none)" for a missing renderer as well as for a missing
  // sprite.
  EXPECT_EQ(renderer->sprite, nullptr);
  Frame(0.5f);
  EXPECT_EQ(Shown(), "a_0");
}

TEST_F(AnimationDataTest, ControllersAndClipsAreLoadedOnceAndShared) {
  Provide("clips/a", kGoodClip);
  Provide("ctl/a", R"({"layers": [{"states": [{"name": "A", "clip": "clips/a"}, {"name": "B", "clip": "clips/a"}]}]})");
  auto first = AnimationLibrary::Controller("ctl/a");
  ASSERT_NE(first, nullptr);
  // Compares the pointers, so an equal but separately loaded copy would fail.
  EXPECT_EQ(AnimationLibrary::Controller("ctl/a"), first);
  EXPECT_EQ(first->layers[0].states[0].clip, first->layers[0].states[1].clip);
  // Both states drive the same one property.
  EXPECT_EQ(first->bindings.size(), 1u);
}

TEST_F(AnimationDataTest, AScenePlaysTheControllerItsFieldNamesAndSoDoesACloneOfIt) {
  Provide("clips/s", R"({"length": 0.5, "loop": true, "events": [{"time": 0.1, "call": "PoofDone"}]})");
  Provide("ctl/s", R"({"layers": [{"states": [{"name": "Idle", "clip": "clips/s"}]}]})");
  const uint32_t scene = world().CreateScene("Animated");
  std::string error;
  ASSERT_TRUE(SceneLoader::Build(world(), "Animated.json", R"({"objects": [{"name": "Bird", "components": [
    {"type": "AnimationController", "fields": {"controller": "ctl/s"}}, {"type": "AnimPuff"}]}]})", scene, error))
      << error;
  world().SetActiveScene(scene);
  SceneObject* bird = world().FindByName("Bird");
  ASSERT_NE(bird, nullptr);
  SceneObject* copy = Clone(*bird);
  // Two steps cover 0.5 s, exactly one pass of the clip, so the event at 0.1 s is passed once and
  // its next turn at 0.6 s is not reached.
  Frames(2, 0.25f);
  // One call on each object shows that the clone's event reaches its own component; if it still
  // called the original, the counts would be 2 and 0.
  EXPECT_EQ(bird->Get<Puff>()->done, 1);
  EXPECT_EQ(copy->Get<Puff>()->done, 1);
  EXPECT_EQ(copy->Get<AnimationController>()->CurrentState().name, "Idle");
}

TEST_F(AnimationDataTest, TheExampleBirdFliesIsCaughtAndVanishesWithItsOwnFiles) {
  // Kept for the restore on the last line. An ASSERT added in between would return early and leave
  // the changed root to later tests.
  const std::string oldRoot = Assets::Root();
  Assets::SetRoot(std::string(NL_SOURCE_DIR) + "/assets");
  AnimationLibrary::SetSpriteLoader(nullptr);  // the real pictures
  auto* c = Animated("animations/example_bird", "Bird");
  auto* puff = c->Object().Add<Puff>();
  Frame();
  EXPECT_EQ(c->CurrentState().name, "Fly");
  EXPECT_EQ(Shown(), "sprites/hazards/bird_0");
  Frames(10);
  EXPECT_EQ(Shown(), "sprites/hazards/bird_1");
  // The trigger is set between frames and acted on by the next one, which already shows the first
  // picture of the new state.
  c->SetTrigger("Caught");
  Frame();
  EXPECT_EQ(c->CurrentState().name, "Poof");
  EXPECT_EQ(Shown(), "sprites/effects/poof_0");
  Frames(60);
  EXPECT_EQ(c->CurrentState().name, "Gone");
  // Exactly one call, although many frames run after the state that makes it has ended.
  EXPECT_EQ(puff->done, 1);
  EXPECT_NEAR(renderer->color.a, 0, 1e-4f);
  EXPECT_NEAR(c->Object().GetTransform().LocalScale().x, 1.6f, 1e-4f);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  Assets::SetRoot(oldRoot);
}

TEST_F(AnimationDataTest, EveryShippedControllerAndClipLoadsWithoutAProblem) {
  const std::string oldRoot = Assets::Root();
  const std::string root = std::string(NL_SOURCE_DIR) + "/assets";
  Assets::SetRoot(root);
  // The fixture's loader makes a sprite for nearly any path, so a clip naming a picture that does
  // not exist would pass unnoticed with it.
  AnimationLibrary::SetSpriteLoader(nullptr);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/animations")) {
    if (entry.path().extension() != ".json") continue;
    // Library paths carry no extension, so "x.json" is asked for as "animations/x".
    const std::string path = "animations/" + entry.path().stem().string();
    // The kind of file is told by its text: one with a "layers" key is loaded as a controller,
    // anything else as a clip. A file that cannot be read counts as empty text and so is tried as
    // a clip.
    const bool isController = Assets::Text(path).value_or("").find("\"layers\"") != std::string::npos;
    const bool loaded = isController ? AnimationLibrary::Controller(path) != nullptr : AnimationLibrary::LoadClip(path) != nullptr;
    EXPECT_TRUE(loaded) << path;
    ++files;
  }
  // Keeps the test from passing with nothing checked when the folder holds no JSON files.
  EXPECT_GE(files, 3);
  // A non-null result is not enough, since a clip with a missing sprite loads and only logs an
  // error. Warnings are let through.
  for (const auto& e : log.Entries())
    EXPECT_NE(e.level, LogLevel::Error) << e.text;
  Assets::SetRoot(oldRoot);
}

}  // namespace
