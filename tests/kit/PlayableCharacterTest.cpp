// The character base and its toolkit helpers: the single-ray probe, the drift
// back to the start, the default animator parameters, the rigid-body front and
// the blinking sequence.
#include <gtest/gtest.h>

#include "kit/KitAnimator.h"
#include "kit/KitImage.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/PhysicsBody3D.h"
#include "player/PlayerFixture.h"
#include "support/NoReferences.h"

namespace player_test {
namespace {

// A plain character: a kinematic 1 x 1 box centred on its object, held where
// a test puts it, with a controller that has "Grounded" and "VerticalSpeed".
class PlayableCharacterTest : public PlayerTest {
 protected:
  // Provides two controllers, one with the default parameters and one without, then builds the
  // walker among the scene templates and makes it the level's only playable character. The tests
  // act on the character in the level's current list, not on this template.
  PlayableCharacterTest() {
    eng::AnimationLibrary::Provide("test/base", R"({
      "parameters": [{"name": "Grounded", "type": "bool"}, {"name": "VerticalSpeed", "type": "float"}],
      "layers": [{"states": [{"name": "Idle"}]}]})");
    eng::AnimationLibrary::Provide("test/bare", R"({"layers": [{"states": [{"name": "Idle"}]}]})");
    eng::SceneObject* t = world().CreateObject("Walker", nullptr, eng::kSceneTemplates);
    t->Add<eng::PhysicsBody>()->kinematic = true;
    t->Add<eng::BoxCollider>();
    t->Add<game::RigidbodyInterface>();
    t->Add<eng::AnimationController>()->controller = "test/base";
    walkerTemplate = t->Add<game::PlayableCharacter>();
    level->PlayableCharacters = {walkerTemplate};
  }
  // Takes the front of the list, so it needs a living character: the tests run a Frame before the
  // first call.
  game::PlayableCharacter& Walker() { return *level->CurrentPlayableCharacters.front(); }
  eng::PhysicsBody& Body() { return *Walker().Get<eng::PhysicsBody>(); }
  // The four frames let the move take effect and the character measure its new place before the
  // caller checks anything.
  void Place(float x, float y) {
    Body().MovePosition({x, y});
    Frames(4);
  }
  // Sets a template field by its registered name, through the same kind of reader that takes JSON
  // values. Call it before the first Frame, so that the character the level plays with has the
  // value. A failed ASSERT leaves only this helper, not the calling test.
  void SetTemplateField(const char* name, const nlohmann::json& value) {
    testing_support::NoReferences context;
    std::string error;
    const eng::FieldInfo* field = eng::TypeRegistry::Get().Find<game::PlayableCharacter>()->FindField(name);
    ASSERT_TRUE(field && field->read(*walkerTemplate, value, context, error)) << name << ": " << error;
  }
  game::PlayableCharacter* walkerTemplate = nullptr;
};

TEST_F(PlayableCharacterTest, TheProbeIsStrictAndAMissKeepsTheLastDistance) {
  // A ray of 1.5 from 0.75 up hits at exactly half its length.
  SetTemplateField("_distanceToTheGroundRaycastLength", 1.5);
  // The distance is measured from the centre, and the box is 0.5 high below it. At y 0.75 the gap
  // is 0.25, equal to the tolerance; at y 0.7 it is 0.2 and counts as grounded.
  SetTemplateField("_groundDistanceTolerance", 0.25);
  Frame();
  Place(3, 0.75f);
  EXPECT_FLOAT_EQ(Walker().DistanceToTheGround(), 0.75f);
  EXPECT_FALSE(Walker().Grounded()) << "a gap equal to the tolerance is not grounded";
  Place(3, 0.7f);
  EXPECT_TRUE(Walker().Grounded());
  Place(3, 4);  // beyond the ray
  // The ray misses here, so the 0.7 of the last hit stays, and with it the grounded answer.
  EXPECT_NEAR(Walker().DistanceToTheGround(), 0.7f, 1e-5f);
  EXPECT_TRUE(Walker().Grounded());
}

TEST_F(PlayableCharacterTest, GroundedItDriftsBackToItsStartX) {
  Frame();
  Walker().SetInitialPosition({0, 0, 0});
  // At y 0.5 the 1 x 1 box stands exactly on the ground, two units left of its start.
  Place(-2, 0.5f);
  // The drift sets the velocity; a kinematic body keeps it as it is set.
  Frame();
  // The speed is 0.5 times the distance left: 2 units give 1. The tolerance covers the little way
  // already drifted during the frames before.
  EXPECT_NEAR(Body().Velocity().x, 0.5f * 2, 0.05f);
  EXPECT_GT(Walker().GetTransform().Position().x, -2);

  struct Case {
    bool shouldReset;
    float y;
    const char* what;
  };
  // Each case takes away one of the two conditions for the drift: the first is on the ground with
  // the switch off, the second has the switch on but is in the air.
  for (Case c : {Case{false, 0.5f, "switched off"}, Case{true, 3, "in the air"}}) {
    Walker().ShouldResetPosition = c.shouldReset;
    Place(-2, c.y);
    // A marker speed: a working drift would replace it with about 1, so finding 0.3 again shows
    // that nothing wrote to the body.
    Body().SetVelocity({0.3f, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(Body().Velocity().x, 0.3f) << c.what;
  }
}

TEST_F(PlayableCharacterTest, TheDefaultParametersFeedTheControllerWhenItHasThem) {
  Frame();
  Place(3, 0.5f);
  Body().SetVelocity({0, -1.5f});
  Frame();
  auto& controller = *Walker().Get<eng::AnimationController>();
  EXPECT_TRUE(controller.GetBool("Grounded"));
  EXPECT_FLOAT_EQ(controller.GetFloat("VerticalSpeed"), -1.5f);

  controller.controller = "test/bare";
  // Switching the component off and on lets it take up the new controller name.
  controller.SetEnabled(false);
  controller.SetEnabled(true);
  // Cleared here so that only the frames with the bare controller count; parameters it lacks must
  // be passed over without a message.
  log.Clear();
  Frames(3);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(PlayableCharacterTest, LeavingTheDeathZoneKills) {
  // The second vector is the half size: x 4 is still inside the zone, x 9 is outside.
  level->DeathBounds = {{0, 0, 0}, {5, 5, 5}};
  Frame();
  Place(4, 0.5f);
  ASSERT_EQ(level->CurrentPlayableCharacters.size(), 1u);
  Place(9, 0.5f);
  EXPECT_TRUE(level->CurrentPlayableCharacters.empty());
  EXPECT_EQ(game->Status(), Status::LifeLost);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0) << "the dead character measures nothing more";
}

TEST_F(PlayableCharacterTest, CollisionsSwitchTheCollider) {
  Frame();
  Walker().DisableCollisions();
  EXPECT_FALSE(Walker().Get<eng::BoxCollider>()->Enabled());
  Walker().EnableCollisions();
  EXPECT_TRUE(Walker().Get<eng::BoxCollider>()->Enabled());
}

// ---- the rigid-body front ----

TEST_F(PlayableCharacterTest, TheFrontPicksThe3DBodyWhenBothArePresent) {
  // The 2D body is added first, so the choice of the 3D one does not come from the order of
  // adding. The front comes after the bodies because it looks for one as soon as it is added, as
  // the warning in the next test shows.
  eng::SceneObject* both = world().CreateObject("Both");
  both->Add<eng::PhysicsBody>();
  auto* body3D = both->Add<eng::PhysicsBody3D>();
  both->Add<eng::BoxCollider3D>();
  auto* front = both->Add<game::RigidbodyInterface>();
  EXPECT_EQ(front->Mode(), "3D");
  front->SetVelocity({1, 2, 3});
  EXPECT_EQ(body3D->Velocity(), eng::Vec3(1, 2, 3));
  front->EnableBoxCollider(false);
  EXPECT_FALSE(both->Get<eng::BoxCollider3D>()->Enabled());

  eng::SceneObject* flat = world().CreateObject("Flat");
  auto* body2D = flat->Add<eng::PhysicsBody>();
  auto* front2D = flat->Add<game::RigidbodyInterface>();
  EXPECT_EQ(front2D->Mode(), "2D");
  front2D->SetVelocity({1, 2, 3});
  // The 2D body has no z: the 3 is dropped on the way in and reads back as 0.
  EXPECT_EQ(body2D->Velocity(), eng::Vec2(1, 2));
  EXPECT_EQ(front2D->Velocity(), eng::Vec3(1, 2, 0));
}

TEST_F(PlayableCharacterTest, WithoutABodyTheFrontWarnsAnswersZeroAndIgnoresCommands) {
  eng::SceneObject* bare = world().CreateObject("Bare Crate");
  auto* front = bare->Add<game::RigidbodyInterface>();
  ASSERT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
  // rfind with position 0 matches only at the start, so this checks the beginning of the message
  // and leaves its end open.
  EXPECT_EQ(log.Entries().back().text.rfind("A RigidBodyInterface has been added to Bare Crate", 0), 0u);
  front->SetVelocity({1, 1, 1});
  front->AddForce({1, 1, 1});
  front->MovePosition({3, 3, 3});
  EXPECT_EQ(front->Velocity(), eng::Vec3(0, 0, 0));
  // Still zero after MovePosition to 3, so the command had no effect.
  EXPECT_EQ(front->position(), eng::Vec3(0, 0, 0));
}

// ---- toolkit ----

TEST_F(PlayableCharacterTest, KitAnimatorSetsOnlyParametersOfTheRightType) {
  eng::SceneObject* animated = world().CreateObject("Animated");
  // Inactive while it is put together, so the controller name is already set when the component
  // first wakes.
  animated->SetActive(false);
  auto* controller = animated->Add<eng::AnimationController>();
  controller->controller = "test/base";
  animated->SetActive(true);
  game::KitAnimator::UpdateAnimatorBool(*controller, "Grounded", true);
  game::KitAnimator::UpdateAnimatorFloat(*controller, "Grounded", 5);  // wrong type: left alone
  // A name the controller lacks and, on the next line, a parameter that is no trigger are both
  // ignored without a warning.
  game::KitAnimator::UpdateAnimatorInteger(*controller, "Missing", 2);
  game::KitAnimator::SetAnimatorTrigger(*controller, "VerticalSpeed");
  EXPECT_TRUE(controller->GetBool("Grounded"));
  EXPECT_TRUE(game::KitAnimator::HasParameterOfType(*controller, "VerticalSpeed", eng::ParamType::Float));
  EXPECT_FALSE(game::KitAnimator::HasParameterOfType(*controller, "VerticalSpeed", eng::ParamType::Bool));
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}

// An empty component that only serves to own the sequences started below.
class Blinker : public eng::Component {};

TEST_F(PlayableCharacterTest, FlickerAlternatesAndEndsInTheStartingColour) {
  eng::TypeRegistry::Get().Add<Blinker>("Blinker");
  eng::SceneObject* o = world().CreateObject("Blinking");
  auto* renderer = o->Add<eng::SpriteRenderer>();
  // A colour unlike plain white, so that putting back some default instead of the starting colour
  // would be noticed.
  renderer->materialColor = eng::Color(1, 0.5f, 0, 1);
  auto* owner = o->Add<Blinker>();

  owner->StartSequence(game::KitImage::Flicker(renderer, eng::Color::Clear(), 0.1f, 0));
  EXPECT_EQ(renderer->materialColor, eng::Color(1, 0.5f, 0, 1));
  Frames(20);
  EXPECT_EQ(renderer->materialColor, eng::Color(1, 0.5f, 0, 1)) << "a duration of 0 never blinks";

  // In 0.5 s the colour changes every 0.1 s, so it is clear for three spells of 0.1 s: 3 x 6
  // frames at 60 a second make 18. The 60 frames run well past the end, so the last check sees the
  // colour put back.
  owner->StartSequence(game::KitImage::Flicker(renderer, eng::Color::Clear(), 0.1f, 0.5f));
  int blinkFrames = 0;
  for (int n = 0; n < 60; ++n) {
    Frame();
    blinkFrames += renderer->materialColor == eng::Color::Clear();
  }
  EXPECT_NEAR(blinkFrames, 18, 4) << "three blinks of 0.1 s";
  EXPECT_EQ(renderer->materialColor, eng::Color(1, 0.5f, 0, 1));
}

}  // namespace
}  // namespace player_test
