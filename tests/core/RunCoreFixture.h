#pragma once
// A game scene built in code for the run core's tests: the game state, the
// level manager with a start position and one character template, and a GUI
// manager with its labels, screens, fader and control sets. Tests set fields
// before the first frame; the trace is recorded for the whole test.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "kit/PlayableCharacter.h"
#include "platform/base/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

namespace run_core_test {

// A character that stands where it was placed (no ground probe, no death
// test: hazards and tests decide when it dies) and whose death can take a
// while, like the cat's, so that repeated kills reach it while it is still alive.
class TestCharacter : public game::PlayableCharacter {
 public:
  float destroyDelay = 0;  // seconds between the death and the object's removal
  int deaths = 0;
  void OnUpdate() override {}
  void Die() override {
    ++deaths;
    if (destroyDelay > 0) eng::Destroy(&Object(), destroyDelay);
    else PlayableCharacter::Die();
  }
};

// A hazard that a script moves left once its delay has passed, and that kills
// every character it touches, on every physics step of the contact.
class TestHazard : public eng::Component {
 public:
  float speed = 4;       // world units per second
  float startDelay = 0;  // seconds before it moves
  int hits = 0;
  void OnUpdate() override {
    _elapsed += eng::Time::Delta();
    if (_elapsed >= startDelay) GetTransform().Translate(eng::Vec3(-speed * eng::Time::Delta(), 0, 0));
  }
  void OnTriggerBegin(eng::Collider& other) override { Hit(other); }
  void OnTriggerContinue(eng::Collider& other) override { Hit(other); }

 private:
  void Hit(eng::Collider& other);
  float _elapsed = 0;
};

// Trace records as "kind:value" with the frame they came in.
class TraceRecorder : public eng::TraceSink {
 public:
  struct Entry {
    uint64_t frame;
    std::string text;
  };
  TraceRecorder() { eng::Trace::SetSink(this); }
  ~TraceRecorder() override { eng::Trace::SetSink(nullptr); }
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    std::string text(kind);
    for (const auto& f : fields)
      if (auto* s = std::get_if<std::string_view>(&f.value)) text += ":" + std::string(*s);
    entries.push_back({eng::Time::Frame(), std::move(text)});
  }
  // The texts of one kind, in order ("GameStart" for "event:GameStart").
  std::vector<std::string> Of(std::string_view kind) const {
    std::vector<std::string> out;
    std::string prefix = std::string(kind) + ":";
    for (const auto& e : entries)
      if (e.text.rfind(prefix, 0) == 0) out.push_back(e.text.substr(prefix.size()));
    return out;
  }
  int Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries) n += e.text == text;
    return n;
  }
  // The frame of the first record with this text, or 0.
  uint64_t FrameOf(std::string_view text) const {
    for (const auto& e : entries)
      if (e.text == text) return e.frame;
    return 0;
  }
  std::vector<Entry> entries;
};

void RegisterTestTypes();

class RunCoreTest : public testing_support::EngineTest {
 protected:
  using Status = game::GameStatus;

  RunCoreTest() {
    RegisterTestTypes();
    BuildGui();
    game = world().CreateObject("GameManager")->Add<game::GameManagerCat>();
    BuildLevel();
  }

  void BuildGui() {
    eng::SceneObject* root = world().CreateObject("GUI");
    gui = root->Add<game::GUIManagerCat>();
    pauseScreen = Child(root, "PauseScreen", false);
    gameOverScreen = Child(root, "GameOverScreen", false);
    gameOverText = Child(gameOverScreen, "GameOverScreenText")->Add<eng::TextLabel>();
    distanceText = Child(root, "Distance")->Add<eng::TextLabel>();
    levelText = Child(root, "Level")->Add<eng::TextLabel>();
    countdownText = Child(root, "Countdown")->Add<eng::TextLabel>();
    fader = Child(root, "Fader")->Add<eng::UiImage>();
    fader->color = eng::Color::Black();
    eng::SceneObject* canvas = Child(root, "Canvas");
    singleButtonControls = Child(canvas, "MainActionButton", false);
    leftRightControls = Child(canvas, "LeftRight", false);
    gui->PauseScreen = pauseScreen;
    gui->GameOverScreen = gameOverScreen;
    gui->DistanceText = distanceText;
    gui->LevelText = levelText;
    gui->CountdownText = countdownText;
    gui->Fader = fader;
  }

  void BuildLevel() {
    level = world().CreateObject("LevelManager")->Add<game::LevelManagerCat>();
    start = world().CreateObject("Start");
    start->GetTransform().SetPosition(eng::Vec3(-3, 1, 5));
    level->StartingPosition = start;
    characterTemplate = world().CreateObject("Cat", nullptr, eng::kSceneTemplates);
    characterTemplate->SetTag("Player");
    level->PlayableCharacters = {characterTemplate->Add<TestCharacter>()};
    level->StartCountdown = 0;
    level->InitialSpeed = 20;
  }

  eng::SceneObject* Child(eng::SceneObject* parent, const char* name, bool active = true) {
    eng::SceneObject* o = world().CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }

  TestCharacter* Character(size_t i = 0) const {
    return i < level->CurrentPlayableCharacters.size()
               ? static_cast<TestCharacter*>(level->CurrentPlayableCharacters[i].Get())
               : nullptr;
  }
  void KillFirstCharacter() { level->KillCharacter(Character()); }
  // Runs frames until the status is reached, at most `limit` frames; the frames run.
  int FramesUntil(Status status, int limit = 1000) {
    int n = 0;
    while (game->Status() != status && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  void RemoveGui() { eng::Destroy(&gui->Object()); }

  TraceRecorder trace;
  game::GameManagerCat* game = nullptr;
  game::LevelManagerCat* level = nullptr;
  game::GUIManagerCat* gui = nullptr;
  eng::SceneObject* pauseScreen = nullptr;
  eng::SceneObject* gameOverScreen = nullptr;
  eng::SceneObject* singleButtonControls = nullptr;
  eng::SceneObject* leftRightControls = nullptr;
  eng::TextLabel* gameOverText = nullptr;
  eng::TextLabel* distanceText = nullptr;
  eng::TextLabel* levelText = nullptr;
  eng::TextLabel* countdownText = nullptr;
  eng::UiImage* fader = nullptr;
  eng::SceneObject* start = nullptr;
  eng::SceneObject* characterTemplate = nullptr;
};

}  // namespace run_core_test
