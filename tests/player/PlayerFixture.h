#pragma once
// A game scene built in code for the player's tests: physics, animation and
// input running on the test engine, a ground, the game, level and GUI
// managers, a camera, the sound manager, the input router and a cat template
// with its jump timing, shield display and jump sound. Tests set fields on the
// template before the first frame; the level manager places the cat then.
#include <string>
#include <vector>

#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hud/GUIManagerCat.h"
#include "hud/SoundManager.h"
#include "kit/RigidbodyInterface.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"
#include "player/CatAnimEvents.h"
#include "player/CatCharacter.h"
#include "player/InputManagerCat.h"
#include "player/Shield.h"
#include "player/ShieldsVisual.h"
#include "support/EngineFixture.h"
#include "world/CameraBehavior.h"

namespace player_test {

void RegisterTypes();
// Controllers and clips for the tests: "test/cat" (Grounded, Jump, run_speed,
// jump_speed, VerticalSpeed with the default 123; states CatRun and CatJump60)
// and "test/shield" (shield_idle, looping over one second, and shield_impact,
// joined by the bool shield_impact).
void ProvideAnimations();

// Parameter records of the trace: "Jump=true" with the frame they came in.
class ParamTrace : public eng::TraceSink {
 public:
  struct Entry {
    uint64_t frame;
    std::string text;
  };
  ParamTrace() { eng::Trace::SetSink(this); }
  ~ParamTrace() override { eng::Trace::SetSink(nullptr); }
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override;
  int Count(std::string_view text) const;
  // The frames of every record with this text, in order.
  std::vector<uint64_t> FramesOf(std::string_view text) const;
  std::vector<Entry> entries;
};

class PlayerTest : public testing_support::EngineTest {
 protected:
  using Status = game::GameStatus;
  static constexpr float kTakeOffDelay = 0.25f;

  PlayerTest();
  ~PlayerTest() override;

  // The cat placed by the level manager on the first frame.
  game::CatCharacter* Cat() const;
  eng::AnimationController& CatAnimator() const;
  eng::PhysicsBody& CatBody() const;
  // Runs frames until the cat rests on the ground (at most `limit` to land).
  void SettleOnGround(int limit = 120);
  void Press(const char* button) { eng::Input::Press(button); }
  void Release(const char* button) { eng::Input::Release(button); }
  int PlaysOf(const std::string& clipPath) const;
  bool LayersIgnored(const char* a, const char* b) const {
    return eng::Physics::LayerContactsIgnored(eng::Layers::NameToLayer(a), eng::Layers::NameToLayer(b));
  }
  eng::SceneObject* Child(eng::SceneObject* parent, const char* name, bool active = true);

  ParamTrace trace;
  eng::SilentAudioDevice audio;
  eng::PhysicsSystem physics{engine};
  eng::AnimationSystem animation;
  eng::InputSystem input;

  game::GameManagerCat* game = nullptr;
  game::LevelManagerCat* level = nullptr;
  game::GUIManagerCat* gui = nullptr;
  game::InputManagerCat* router = nullptr;
  eng::TextLabel* countdownText = nullptr;
  eng::SceneObject* canvas = nullptr;
  eng::SceneObject* start = nullptr;

  // The cat template and its parts.
  eng::SceneObject* catTemplate = nullptr;
  game::CatCharacter* catTemplateCharacter = nullptr;
  game::CatAnimEvents* templateAnimEvents = nullptr;
  game::ShieldsVisual* templateShields = nullptr;
  eng::SceneObject* deathEffect = nullptr;

 private:
  void BuildGround();
  void BuildGui();
  void BuildManagers();
  void BuildCamera();
  void BuildCatTemplate();
  eng::SceneObject* BuildShieldDisplay(eng::SceneObject* parent);
};

}  // namespace player_test
