// The scrolling layers and the ground snapping: how far each kind of layer
// moves and when it wraps, and where snapped objects and shadows end up.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/time/Clock.h"
#include "world/Parallax.h"
#include "world/ParallaxOffset.h"
#include "world/Parallaxer.h"
#include "world/RepositionOnStart2D.h"
#include "world/Shadow.h"
#include "world/ScrollingFixture.h"

namespace scrolling_test {
namespace {

// Runs the scrolling layers, sprite rows, ground snapping and shadows frame by frame with known
// speeds and checks where things end up. Layers and texture offsets take their pace from the level
// added by AddLevel, while a sprite row carries its own speed and a shadow follows the object
// above it. Tests set a component's fields before the frame or the activation that first uses
// them, then advance time with Frame or Frames and compare positions worked out by hand.
class ParallaxTest : public ScrollingTest {};

// World x of the pivot, which is not the left edge of the picture: a sprite 2 wide with its pivot
// at 0.25 starts half a unit to the left of this value.
float X(const eng::SceneObject* o) { return o->GetTransform().Position().x; }

TEST_F(ParallaxTest, ALayerAndItsCloneMoveAtTheirFactorAndJumpBackAfterAWidth) {
  AddLevel(8);
  eng::SceneObject* layer = SpriteObject("Layer", {10, 2}, {1, 0.5f, 3});
  auto* parallax = layer->Add<game::Parallax>();
  parallax->BoundsBasedOn = game::WaysToDetermineBounds::Renderer;
  // A speed is tenths of the level's speed: 5 / 10 x 8 gives 4 units a second, so 0.2 units in
  // each frame of 0.05 s.
  parallax->ParallaxSpeed = 5;
  const float dt = 0.05f;
  Frame(dt);  // first frame: the clone, one width to the right
  eng::SceneObject* clone = parallax->Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Get<game::Parallax>(), nullptr) << "the clone only follows";
  EXPECT_NE(clone->Get<eng::SpriteRenderer>(), nullptr);
  const float start = 1 - 4 * dt;  // the first frame also moved it
  EXPECT_NEAR(X(layer), start, 1e-4);
  EXPECT_NEAR(X(clone) - X(layer), 10, 1e-4);
  EXPECT_FLOAT_EQ(clone->GetTransform().Position().z, 3);

  // 4 units a second: after 2.5 s (10 units) plus one frame both jump back.
  int frames = 1;
  // The first frame already counts, so the loop ends after 50 moves of 0.2, which is 10 units and
  // exactly the layer's width.
  while (frames < 50) {
    Frame(dt);
    ++frames;
  }
  EXPECT_NEAR(X(layer), 1 - 10, 1e-3) << "exactly one width: not yet";
  Frame(dt);
  // The 51st move reaches 10.2 units, and taking off one width leaves 0.2. The overshoot is kept;
  // a jump back to the start position itself would lose it and make the scrolling stutter.
  EXPECT_NEAR(X(layer), 1 - 0.2f, 1e-3);
  EXPECT_NEAR(X(clone) - X(layer), 10, 1e-3);
}

// Three kinds of motion run side by side to separate the two ways of stopping: the time scale
// halts all three, the level's speed only those that multiply by it.
TEST_F(ParallaxTest, TimeScaleZeroOrASpeedOfZeroStopsTheLevelLayersButNotTheRow) {
  game::LevelManagerCat* level = AddLevel(10);
  eng::SceneObject* layer = SpriteObject("Layer", {10, 2}, {0, 0, 0});
  auto* parallax = layer->Add<game::Parallax>();
  parallax->BoundsBasedOn = game::WaysToDetermineBounds::Renderer;
  parallax->ParallaxSpeed = 10;
  eng::SceneObject* strip = SpriteObject("Strip", {20, 1}, {0, -3, 0});
  auto* offset = strip->Add<game::ParallaxOffset>();
  offset->Speed = 30;
  eng::SceneObject* area = SpriteObject("Area", {10, 4}, {0, 5, 0});
  auto* row = area->Add<game::Parallaxer>();
  eng::SceneObject* cloud = SpriteObject("Cloud", {1, 1}, {0, 5, 0});
  row->list = {cloud->Get<eng::SpriteRenderer>()};
  row->speed = 2;
  // One frame lets the components start, so the positions stored next are a baseline with any
  // first-frame work behind them.
  Frame();

  const float layerX = X(layer), offsetAt = offset->Position(), cloudX = X(cloud);
  eng::Time::SetScale(0);
  Frames(10);
  EXPECT_FLOAT_EQ(X(layer), layerX);
  EXPECT_FLOAT_EQ(offset->Position(), offsetAt);
  EXPECT_FLOAT_EQ(X(cloud), cloudX);

  eng::Time::SetScale(1);
  level->LevelStop();  // a lost life: speed 0
  Frames(10);
  EXPECT_FLOAT_EQ(X(layer), layerX);
  EXPECT_FLOAT_EQ(offset->Position(), offsetAt);
  // The cloud moves 2 units a second for ten frames. It stays well inside the area's x range of -5
  // to 5, so no wrap disturbs the sum.
  EXPECT_NEAR(X(cloud), cloudX - 2 * 10 * kDt, 1e-4) << "the row keeps its own speed";

  level->LevelContinue();
  level->SetSpeed(20);  // a faster level, a longer step
  const float before = X(layer);
  Frame();
  // The factor is 10 / 10, so the layer now covers the full level speed of 20 in one frame. The
  // earlier moves are far short of its width of 10, so no jump back falls into this step.
  EXPECT_NEAR(before - X(layer), 20 * kDt, 1e-4);
}

// The sprite renderer on the object is no substitute: with the bounds source left at its default,
// the layer looks for a collider, finds none, and neither makes a clone nor moves. The message
// speaks of a PoolableObject although the component is a Parallax, so search the log for the
// object's name.
TEST_F(ParallaxTest, ALayerWithoutItsBoundsSourceReportsItAndStaysPut) {
  AddLevel(10);
  eng::SceneObject* layer = SpriteObject("Bare", {10, 2}, {2, 0, 0});
  auto* parallax = layer->Add<game::Parallax>();
  parallax->ParallaxSpeed = 10;  // bounds from a collider it does not have
  Frames(5);
  EXPECT_TRUE(log.ContainsError(
      "The PoolableObject Bare is set as having Collider based bounds but no Collider component can be found."));
  EXPECT_FLOAT_EQ(X(layer), 2);
  EXPECT_EQ(parallax->Clone(), nullptr);
}

TEST_F(ParallaxTest, AnOffsetLayerScrollsItsTextureAndWrapsKeepingItsVerticalOffset) {
  AddLevel(10);
  eng::SceneObject* strip = SpriteObject("Strip", {20, 1}, {0, -3, 0});
  auto* renderer = strip->Get<eng::SpriteRenderer>();
  // A vertical offset other than zero shows that scrolling writes x alone; a layer that rebuilt
  // the whole offset would reset y to 0.
  renderer->textureOffset = {0, 0.25f};
  auto* offset = strip->Add<game::ParallaxOffset>();
  offset->Speed = 30;  // 30 / 300 x 10: one texture width a second
  Frame(0.25f);
  EXPECT_EQ(game::ParallaxOffset::CurrentParallaxOffset.Get(), offset);
  EXPECT_NEAR(renderer->textureOffset.x, 0.25f, 1e-5);
  EXPECT_FLOAT_EQ(renderer->textureOffset.y, 0.25f);
  Frames(3, 0.25f);
  // The wrap needs a position strictly above 1. Four frames of 0.25 land on 1 and stay there, and
  // the next 0.1 makes 1.1, which becomes 0.1.
  EXPECT_NEAR(offset->Position(), 1, 1e-5) << "exactly 1 stays 1";
  Frame(0.1f);
  EXPECT_NEAR(offset->Position(), 0.1f, 1e-5) << "just above 1 wraps to just above 0";
  EXPECT_FLOAT_EQ(renderer->textureOffset.y, 0.25f);
}

TEST_F(ParallaxTest, ARowMovesASpriteThatLeftTheAreaBehindTheRightmostOne) {
  // The area spans x -5 .. 5; sprites 2 wide with their pivot a quarter in.
  eng::SceneObject* area = SpriteObject("Area", {10, 4}, {0, 0, 0});
  auto* row = area->Add<game::Parallaxer>();
  row->speed = 1;
  // With the pivot a quarter in, a sprite spans from x - 0.5 to x + 1.5, so -5.5 gives -6 to -4.
  // An off-centre pivot exposes code that places the sprite by its centre.
  eng::SceneObject* left = SpriteObject("Left", {2, 1}, {-5.5f, 0, 0}, {0.25f, 0.5f});
  eng::SceneObject* middle = SpriteObject("Middle", {2, 1}, {0, 0, 0}, {0.25f, 0.5f});
  eng::SceneObject* right = SpriteObject("Right", {2, 1}, {3, 0, 0}, {0.25f, 0.5f});
  row->list = {left->Get<eng::SpriteRenderer>(), middle->Get<eng::SpriteRenderer>(), right->Get<eng::SpriteRenderer>()};
  // Left spans -6 .. -4 before the first frame; one second moves it to -7 .. -5.
  Frame(1.0f);
  EXPECT_NEAR(left->Get<eng::SpriteRenderer>()->WorldBounds().Max().x, -5, 1e-4) << "right edge on the area's edge";
  EXPECT_NEAR(X(left), -6.5f, 1e-4) << "not moved";
  Frame(1.0f);
  // Right now spans 0.5 .. 2.5: the left edge of the moved sprite meets it.
  EXPECT_NEAR(left->Get<eng::SpriteRenderer>()->WorldBounds().Min().x, 2.5f, 1e-4);
  EXPECT_NEAR(X(left), 2.5f + 0.25f * 2, 1e-4) << "pivot x times the width";
  EXPECT_NEAR(X(middle), -2, 1e-4);
}

// The cloud starts at -100, where any plausible area would have wrapped it, so plain drift at the
// default speed of 1 shows that wrapping is off. Three frames must still give a single warning.
TEST_F(ParallaxTest, ARowWithoutAReferenceAreaWarnsOnceAndOnlyDrifts) {
  eng::SceneObject* holder = world().CreateObject("Row");
  auto* row = holder->Add<game::Parallaxer>();
  eng::SceneObject* cloud = SpriteObject("Cloud", {1, 1}, {-100, 0, 0});
  row->list = {cloud->Get<eng::SpriteRenderer>()};
  Frames(3);
  EXPECT_NEAR(X(cloud), -100 - 3 * kDt, 1e-4);
  EXPECT_EQ(log.Count("The sprite row Row has no reference area: its sprites are not wrapped"), 1);
}

TEST_F(ParallaxTest, AMarkerInsideTheGroundSnapsToTheGroundObjectOnEveryActivation) {
  eng::SceneObject* ground = Ground(-3.4f);
  ground->GetTransform().SetPosition({2, -3.4f, 5});
  Frame();
  eng::SceneObject* marker = world().CreateObject("Start");
  // Snapping happens on activation, so the marker is switched off until its position and offset
  // are set.
  marker->SetActive(false);
  marker->GetTransform().SetPosition({-5, -3.6f, 0});
  auto* snap = marker->Add<game::RepositionOnStart2D>();
  snap->PositionOffset = {-7, 0, -5};
  marker->SetActive(true);
  // The ground object is at (2, -3.4, 5) and the offset (-7, 0, -5) is added to it, giving (-5,
  // -3.4, 0).
  EXPECT_EQ(marker->GetTransform().Position(), eng::Vec3(-5, -3.4f, 0)) << "the ground object's position, x included";

  marker->SetActive(false);
  marker->GetTransform().SetPosition({0, -4, 0});
  marker->SetActive(true);
  // The marker came from x = 0 this time and still lands on -5, so neither its own x nor the
  // previous snap enters the result.
  EXPECT_EQ(marker->GetTransform().Position(), eng::Vec3(-5, -3.4f, 0)) << "snapped again";

  marker->SetActive(false);
  marker->GetTransform().SetPosition({30, 0, 0});  // nothing above
  marker->SetActive(true);
  // Without ground the offset is not applied either; otherwise x would be 23.
  EXPECT_EQ(marker->GetTransform().Position(), eng::Vec3(30, 0, 0));
}

// One height with the shadow it should give. The shift is measured in x from the object, and the
// scale is the shadow's local one.
struct ShadowCase {
  const char* what;
  float liftAboveGround;  // of the object's box bottom
  float expectedShift;
  float expectedScaleX;
};

TEST_F(ParallaxTest, AShadowSitsUnderTheBoxBottomShiftedAndShrunkWithHeight) {
  Ground(0);
  eng::SceneObject* shadowTemplate = SpriteObject("ShadowPicture", {1.5f, 0.4f}, {0, 0, 0});
  // Different x and y scales show that both shrink by the same divisor, which is why the y scale
  // is expected to be half the x scale throughout.
  shadowTemplate->GetTransform().SetLocalScale({2, 1, 1});
  shadowTemplate->SetActive(false);
  // The cat's box: offset 0.55 above the pivot, so its bottom is at the object's y.
  eng::SceneObject* flier = world().CreateObject("Flier");
  auto* box = flier->Add<eng::BoxCollider>();
  box->size = {1.4f, 1.1f};
  box->offset = {0, 0.55f};
  auto* shadow = flier->Add<game::Shadow>();
  shadow->ShadowPrefab = shadowTemplate;
  shadow->GroundMask = eng::LayerMask::Of({"Ground"});
  // The template and mask were set after Add, so the shadow object must not be made before this
  // frame.
  Frame();
  ASSERT_NE(shadow->ShadowObject(), nullptr);
  EXPECT_EQ(shadow->ShadowObject()->Parent(), flier);

  const ShadowCase cases[] = {
      {"resting on the ground", 0, 0, 1},                      // _initialScale / _initialScale x
      {"two units up", 2, -0.6f, 2.0f / (1 + 2)},             // 0.3 left per unit; / (|h / 2| + 2)
      {"five units up", 5, -1.5f, 2.0f / (2.5f + 2)},
  };
  for (const ShadowCase& c : cases) {
    SCOPED_TRACE(c.what);
    flier->GetTransform().SetPosition({1, c.liftAboveGround, 0});
    Frame();
    const eng::Transform& t = shadow->ShadowObject()->GetTransform();
    EXPECT_NEAR(t.Position().x, 1 + c.expectedShift, 1e-3);
    EXPECT_NEAR(t.Position().y, 0, 1e-3);
    // At five units up the divisor is 5 / 2 + 2 = 4.5, so x is 2 / 4.5, about 0.44, and y is 1 /
    // 4.5. On the ground the divisor is 2, so even a resting shadow has half the template's scale.
    EXPECT_NEAR(t.LocalScale().x, c.expectedScaleX, 1e-3);
    EXPECT_NEAR(t.LocalScale().y, c.expectedScaleX / 2, 1e-3);
  }
  flier->GetTransform().SetRotation(eng::QuatFromEulerDegrees({0, 0, 30}));
  Frame();
  // The shadow is a child of the object and would inherit its 30 degrees, so its rotation has to
  // be set back after the parent turns.
  EXPECT_NEAR(shadow->ShadowObject()->GetTransform().EulerAngles().z, 0, 1e-3) << "never turned with the object";

  flier->GetTransform().SetPosition({100, 3, 0});  // no ground below
  Frame();
  // Only the renderer is switched off and the shadow object is kept, so the same one can show
  // again once there is ground below.
  EXPECT_FALSE(shadow->ShadowObject()->Get<eng::SpriteRenderer>()->Enabled());
  flier->GetTransform().SetPosition({1, 0, 0});
  Frame();
  EXPECT_TRUE(shadow->ShadowObject()->Get<eng::SpriteRenderer>()->Enabled());
}

// A missing template is a warning, not an error, and is given once however many frames pass. The
// ground is present so that the template is the only thing lacking.
TEST_F(ParallaxTest, AShadowWithoutATemplateWarnsOnceAndDrawsNothing) {
  Ground(0);
  eng::SceneObject* flier = world().CreateObject("Bare");
  flier->Add<eng::BoxCollider>();
  auto* shadow = flier->Add<game::Shadow>();
  shadow->GroundMask = eng::LayerMask::Of({"Ground"});
  Frames(3);
  EXPECT_EQ(shadow->ShadowObject(), nullptr);
  EXPECT_EQ(log.Count("The shadow of Bare has no shadow template: nothing is drawn"), 1);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace scrolling_test
