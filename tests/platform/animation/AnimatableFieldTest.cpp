// Tracks drive fields a class declares animatable, by "Type.field" or by the
// short names clip files used before; both name the same one property.
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "platform/animation/ControllerAsset.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using namespace eng;
using testing_support::AnimationTest;

class Glow : public Component {
 public:
  float strength = 0.25f;
  Vec3 offset{0, 0, 0};
  static void Bind(TypeBuilder<Glow>& type) {
    NL_FIELD(type, strength);
    NL_ANIMATABLE(type, strength);
    NL_ANIMATABLE(type, offset);
  }
};

class AnimatableFieldTest : public AnimationTest {
 protected:
  AnimatableFieldTest() { TypeRegistry::Get().Add<Glow>("AnimGlow", &Glow::Bind); }
};

TEST_F(AnimatableFieldTest, ATrackDrivesADeclaredFieldAndLeavesItsRestValueWhereNoClipDrivesIt) {
  Provide("clips/glow", R"({"loop": true, "length": 1, "tracks": [
    {"property": "AnimGlow.strength", "keys": [[0, 0], [1, 1]]},
    {"property": "AnimGlow.offset", "interpolation": "constant", "keys": [[0, [1, 2, 3]]]}]})");
  Provide("clips/still", R"({"loop": true, "length": 1})");
  Provide("ctl/glow", R"({"layers": [{"states": [{"name": "Glow", "clip": "clips/glow"}, {"name": "Still", "clip": "clips/still"}]}]})");
  auto* c = Animated("ctl/glow");
  auto* glow = c->Object().Add<Glow>();
  c->Object().SetActive(false);
  c->Object().SetActive(true);
  Frame(0.5f);
  EXPECT_NEAR(glow->strength, 0.5f, 1e-4f);
  EXPECT_EQ(glow->offset, Vec3(1, 2, 3));
  c->CrossFade("Still", 1);
  Frame(0.5f);  // half way to the rest value of 0.25, from Glow wrapped to its start (0)
  EXPECT_NEAR(glow->strength, 0.5f * 0 + 0.5f * 0.25f, 1e-4f);
  EXPECT_FALSE(Warned("animates"));
}

TEST_F(AnimatableFieldTest, ShortAndFullNamesBindOneProperty) {
  Provide("clips/a", R"({"tracks": [{"property": "renderer.alpha", "keys": [[0, 0.5]]}]})");
  Provide("clips/b", R"({"tracks": [{"property": "SpriteRenderer.alpha", "keys": [[0, 0.25]]}]})");
  Provide("ctl/ab", R"({"layers": [{"states": [{"name": "A", "clip": "clips/a"}, {"name": "B", "clip": "clips/b"}]}]})");
  auto asset = AnimationLibrary::Controller("ctl/ab");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->bindings.size(), 1u);
  auto* c = Animated("ctl/ab");
  Frame();
  EXPECT_NEAR(renderer->color.a, 0.5f, 1e-4f);
  c->Play("B");
  Frame();
  EXPECT_NEAR(renderer->color.a, 0.25f, 1e-4f);
}

TEST_F(AnimatableFieldTest, AFieldNotDeclaredAnimatableIsAnUnknownProperty) {
  Provide("clips/bad", R"({"tracks": [{"property": "SpriteRenderer.flipX", "keys": [[0, 1]]}]})");
  EXPECT_EQ(AnimationLibrary::LoadClip("clips/bad"), nullptr);
  EXPECT_TRUE(log.ContainsError("unknown property"));
}

}  // namespace

namespace {

using namespace eng;

class AnimatedTargetTest : public testing_support::AnimationTest {};

// Targets are kept as pointers between frames: one destroyed in between must
// read as gone, and one made again in its place is found when the controller restarts.
TEST_F(AnimatedTargetTest, ADestroyedTargetIsNoLongerWrittenAndANewOneIsFoundOnRestart) {
  Provide("clips/f", FramesClip("f", 2, 2, true));
  Provide("ctl/f", R"({"layers": [{"states": [{"name": "F", "clip": "clips/f"}]}]})");
  auto* c = Animated("ctl/f");
  Frame(0.1f);
  EXPECT_EQ(Shown(), "f_0");
  world().Destroy(renderer);
  renderer = nullptr;
  Frames(3, 0.3f);  // a freed renderer is never written
  renderer = c->Object().Add<SpriteRenderer>();
  c->Object().SetActive(false);
  c->Object().SetActive(true);
  Frame(0.6f);
  EXPECT_EQ(Shown(), "f_1");
}

}  // namespace
