// Scene data's sprite, sound and binding fields, read through the loader's asset resolution.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiBinding.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

// Resolves object references for the binding fields; assets come from the asset store.
class AssetsOnly : public FieldContext {
 public:
  // Every reference resolves to this object, whatever number the JSON holds. While it is null,
  // each lookup fails with an error.
  SceneObject* object = nullptr;
  SceneObject* ResolveObject(const nlohmann::json&, std::string& error) override {
    if (!object) error = "no such object";
    return object;
  }
  Component* ResolveComponent(const nlohmann::json&, const TypeInfo*, std::string& error) override {
    error = "no components here";
    return nullptr;
  }
};

class AssetFieldTest : public testing_support::PresentationTest {
 protected:
  // The root must be set before a test reads its first asset path.
  AssetFieldTest() { Assets::SetRoot(NL_ASSET_DIR); }
  AssetsOnly context;
  std::string error;
};

TEST_F(AssetFieldTest, ASpritePathGivesTheCachedSpriteAndAMissingOneAPlaceholder) {
  SpriteRef sprite;
  ASSERT_TRUE(FieldCodec<SpriteRef>::Read(sprite, "sprites/hud/pause", context, error)) << error;
  ASSERT_TRUE(sprite);
  // The loader gives back an equal reference for the same path, so the field and direct loads
  // share one sprite.
  EXPECT_EQ(sprite, Sprite::Load("sprites/hud/pause"));
  EXPECT_EQ(FieldCodec<SpriteRef>::Describe(sprite), "sprites/hud/pause");

  // A missing picture still counts as a successful read: the problem goes to the log and the field
  // gets a placeholder that can be used.
  ASSERT_TRUE(FieldCodec<SpriteRef>::Read(sprite, "sprites/hud/missing", context, error));
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->IsPlaceholder());
  EXPECT_TRUE(log.ContainsError("sprites/hud/missing"));

  // Null is a valid value and clears the sprite held from the read before, while a number is
  // refused as the wrong type.
  ASSERT_TRUE(FieldCodec<SpriteRef>::Read(sprite, nullptr, context, error));
  EXPECT_FALSE(sprite);
  EXPECT_FALSE(FieldCodec<SpriteRef>::Read(sprite, 3, context, error));
}

TEST_F(AssetFieldTest, ASoundPathGivesTheClipAndAMissingOneNothing) {
  AudioClipRef clip;
  ASSERT_TRUE(FieldCodec<AudioClipRef>::Read(clip, "audio/button_click", context, error)) << error;
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->Length(), 0);
  // The read succeeds here too, but unlike a sprite the clip becomes empty, replacing the one
  // loaded above. Code that plays a clip field has to expect null.
  ASSERT_TRUE(FieldCodec<AudioClipRef>::Read(clip, "audio/missing", context, error));
  EXPECT_FALSE(clip);
  EXPECT_TRUE(log.ContainsError("audio/missing"));
}

TEST_F(AssetFieldTest, ABindingNeedsATargetAndAnOperation) {
  context.object = CreateObject("Target");
  UiBinding b;
  ASSERT_TRUE(FieldCodec<UiBinding>::Read(
      b, nlohmann::json::parse(R"({"target": {"ref": 1}, "operation": "Play", "argument": 2.5})"), context, error))
      << error;
  EXPECT_EQ(b.target.Get(), context.object);
  EXPECT_EQ(b.operation, "Play");
  // The JSON number must arrive as the float alternative, since std::get throws for any other.
  EXPECT_EQ(std::get<float>(b.argument.value), 2.5f);

  // Each row breaks one rule: no target, an empty operation, and an array as argument. The second
  // string is a fragment that the message must contain.
  struct Bad {
    const char* json;
    const char* says;
  } bad[] = {
      {R"({"operation": "Play"})", "expected a binding"},
      {R"({"target": {"ref": 1}, "operation": ""})", "must name an operation"},
      {R"({"target": {"ref": 1}, "operation": "Play", "argument": [1]})", "\"argument\""},
  };
  for (const Bad& c : bad) {
    // Cleared so that a message left by the row before cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(FieldCodec<UiBinding>::Read(b, nlohmann::json::parse(c.json), context, error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  context.object = nullptr;
  EXPECT_FALSE(FieldCodec<UiBinding>::Read(b, nlohmann::json::parse(R"({"target": {"ref": 9}, "operation": "Play"})"),
                                           context, error));
  // The text from the context's lookup is passed on with the name of the failing field in front.
  EXPECT_NE(error.find("\"target\": no such object"), std::string::npos) << error;
}

}  // namespace
