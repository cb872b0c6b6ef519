// Pictures: sizes read without a window, sidecar pivots, and a renderer's world bounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/PresentationFixture.h"

using namespace eng;

namespace {

class SpriteTest : public testing_support::PresentationTest {
 protected:
  SpriteTest() { Assets::SetRoot(NL_SOURCE_DIR "/assets"); }
};

TEST_F(SpriteTest, LoadsTheSizeAndTheSidecarOfAnSvg) {
  SpriteRef cat = Sprite::Load("sprites/cat/idle");
  ASSERT_TRUE(cat);
  EXPECT_TRUE(cat->IsVector());
  EXPECT_EQ(cat->PixelSize(), Vec2(150, 120));
  EXPECT_EQ(cat->Pivot(), Vec2(0.5f, 0.0f));  // from the folder's defaults: standing on its feet
  EXPECT_EQ(cat->PixelsPerUnit(), 100);
  EXPECT_EQ(cat->WorldSize(), Vec2(1.5f, 1.2f));
  EXPECT_EQ(Sprite::Load("sprites/cat/idle"), cat);  // cached

  SpriteRef icon = Sprite::Load("sprites/hud/bird_icon");  // no sidecar: centred
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Pivot(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, AMissingPictureIsNoneWithALogLine) {
  EXPECT_EQ(Sprite::Load("sprites/no/such"), nullptr);
  EXPECT_TRUE(testing_support::Mentions(log, "no picture 'sprites/no/such'"));
}

// Folder defaults cascade from the outer folder in, key by key, and a
// picture's own sidecar has the last word; a broken file keeps what was above.
TEST_F(SpriteTest, FolderDefaultsApplyBelowThemAndASidecarOverridesThem) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nl-sprites-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto put = [&](const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary) << bytes;
  };
  const std::string svg = R"(<svg width="100" height="50"/>)";
  put("sprites/a/_defaults.sprite.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 80})");
  put("sprites/a/b/_defaults.sprite.json", R"({"pixelsPerUnit": 50})");
  put("sprites/a/b/plain.svg", svg);
  put("sprites/a/b/own.svg", svg);
  put("sprites/a/b/own.sprite.json", R"({"pivot": [0.25, 0.75]})");
  put("sprites/a/top.svg", svg);
  put("sprites/c/bare.svg", svg);
  put("sprites/d/_defaults.sprite.json", R"({"pivot": "low", "pixelsPerUnit": 64})");
  put("sprites/d/odd.svg", svg);
  Assets::SetRoot(dir.string());
  struct Case {
    const char* path;
    Vec2 pivot;
    float pixelsPerUnit;
  } cases[] = {
      {"sprites/a/b/plain", {0.5f, 0}, 50},    // pivot from a/, units from a/b/
      {"sprites/a/b/own", {0.25f, 0.75f}, 50},  // its sidecar's pivot, the folder's units
      {"sprites/a/top", {0.5f, 0}, 80},
      {"sprites/c/bare", {0.5f, 0.5f}, 100},  // no defaults anywhere: the built-in ones
      {"sprites/d/odd", {0.5f, 0.5f}, 64},    // the bad pivot is warned of, the good key kept
  };
  for (const Case& c : cases) {
    SpriteRef sprite = Sprite::Load(c.path);
    ASSERT_TRUE(sprite) << c.path;
    EXPECT_EQ(sprite->Pivot(), c.pivot) << c.path;
    EXPECT_EQ(sprite->PixelsPerUnit(), c.pixelsPerUnit) << c.path;
  }
  EXPECT_TRUE(testing_support::Mentions(log, "sprites/d/_defaults.sprite.json"));
  Assets::SetRoot(NL_SOURCE_DIR "/assets");
  std::filesystem::remove_all(dir);
}

TEST_F(SpriteTest, ReadsTheSizeAnSvgDeclares) {
  struct Case {
    const char* text;
    bool ok;
    Vec2 size;
  } cases[] = {
      {R"(<svg xmlns="x" width="150" height="120" viewBox="0 0 300 240">)", true, {150, 120}},
      {R"(<svg width='64px' height='32px'>)", true, {64, 32}},
      {R"(<svg viewBox="0 0 400 48">)", true, {400, 48}},
      {R"(<svg width="50%" height="10mm" viewBox="0,0,20,10">)", true, {20, 10}},
      {R"(<svg width="50%">)", false, {0, 0}},
      {R"(<html>)", false, {0, 0}},
  };
  for (const Case& c : cases) {
    Vec2 size{0, 0};
    EXPECT_EQ(ReadSvgSize(c.text, size), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(size, c.size) << c.text;
    }
  }
}

void ExpectBounds(const Bounds& b, Vec3 center, Vec3 extents) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.center[i], center[i], 1e-4f) << "centre axis " << i;
    EXPECT_NEAR(b.extents[i], extents[i], 1e-4f) << "extents axis " << i;
  }
}

// A size no picture has is an error naming the file, never a silently
// missing sprite nor a raster of that size.
TEST_F(SpriteTest, AnInfiniteOrAbsurdDeclaredSizeIsAnErrorNamingTheFile) {
  auto folder = std::filesystem::temp_directory_path() / ("nl_absurd_svg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "sprites");
  struct Case {
    const char* name;
    const char* header;
  } cases[] = {
      {"billion", R"(<svg width="1e9" height="10">)"},
      {"infinite", R"(<svg width="1e50" height="1e50">)"},
      {"nan", R"(<svg width="nan" height="12">)"},
      {"box", R"(<svg viewBox="0 0 1e39 4">)"},
  };
  for (const Case& c : cases) {
    std::ofstream(folder / "sprites" / (std::string(c.name) + ".svg")) << c.header << "</svg>";
  }
  std::ofstream(folder / "sprites/large.svg") << R"(<svg width="100000" height="1e5"></svg>)";
  Assets::SetRoot(folder.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(Sprite::TryLoad(std::string("sprites/") + c.name, error), nullptr);
    EXPECT_NE(error.find("sprites/" + std::string(c.name) + ".svg"), std::string::npos) << error;
    EXPECT_NE(error.find("declares a size of"), std::string::npos) << error;
  }
  SpriteRef large = Sprite::Load("sprites/large");  // large, but a size: drawn at its size on screen
  ASSERT_TRUE(large);
  EXPECT_EQ(large->PixelSize(), Vec2(100000, 100000));
  Assets::SetRoot(NL_SOURCE_DIR "/assets");
  std::filesystem::remove_all(folder);
}

// An attribute a megabyte long is read in time and stack of its length.
TEST_F(SpriteTest, AHugeHeaderIsReadWithoutRecursion) {
  const std::string text = "<svg width=\"" + std::string(1 << 20, '9') + "\" height='" + std::string(1 << 20, 'x');
  Vec2 size{0, 0};
  EXPECT_FALSE(ReadSvgSize(text + "'>", size));
}

TEST_F(SpriteTest, WorldBoundsFollowPivotScaleRotationAndFlip) {
  // 200 x 100 pixels at 100 per unit: 2 x 1 units, pivot at the bottom left.
  SpriteRenderer* r = MakeSprite("box", {10, 5, 0}, Picture({200, 100}, {0, 0}));
  ExpectBounds(r->WorldBounds(), {11, 5.5f, 0}, {1, 0.5f, 0});

  r->GetTransform().SetLocalScale({-2, 1, 1});  // mirrored about the pivot
  ExpectBounds(r->WorldBounds(), {8, 5.5f, 0}, {2, 0.5f, 0});

  r->GetTransform().SetLocalScale({1, 1, 1});
  r->GetTransform().SetLocalEulerAngles({0, 0, 90});  // turned up about the pivot
  ExpectBounds(r->WorldBounds(), {9.5f, 6, 0}, {0.5f, 1, 0});

  r->GetTransform().SetLocalEulerAngles({0, 0, 0});
  r->flipY = true;
  ExpectBounds(r->WorldBounds(), {11, 4.5f, 0}, {1, 0.5f, 0});

  r->sprite = nullptr;
  ExpectBounds(r->WorldBounds(), {10, 5, 0}, {0, 0, 0});
}

TEST_F(SpriteTest, BoundsFollowTheParent) {
  SpriteRenderer* r = MakeSprite("child", {0, 0, 0}, Picture({100, 100}));
  SceneObject* parent = CreateObject("parent");
  parent->GetTransform().SetPosition({3, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  r->Object().SetParent(parent, false);
  r->GetTransform().SetLocalPosition({1, 1, 0});
  ExpectBounds(r->WorldBounds(), {5, 2, 0}, {1, 1, 0});
}

}  // namespace
