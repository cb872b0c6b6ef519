// Assets by path without extension: texts byte for byte, the cache, loaders per kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/render/Sprite.h"

using namespace eng;

namespace {

// Asset types of a test's own, one with a loader the test installs and one with none.
struct Picture {
  static constexpr const char* kAssetKind = "picture";
  std::string file;
};
struct Font {
  static constexpr const char* kAssetKind = "font";
};

// Each test gets a folder of its own as the asset root and writes its files there with Put. The
// destructor's body runs before any member is destroyed, so the root is set back while engine_
// still exists.
class AssetsTest : public ::testing::Test {
  // Declared first because members are built in this order: the engine has to exist before
  // oldRoot_ is filled from Assets::Root().
  Engine engine_;  // each test its own asset store

 protected:
  AssetsTest() : oldRoot_(Assets::Root()) {
    // The process id and the test's name together keep tests apart, also when several test
    // processes run at once.
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-assets-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a run that was cut short must not lend its
    // files to this one.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Assets::SetRoot(dir_.string());
  }
  ~AssetsTest() override {
    Assets::SetRoot(oldRoot_);
    std::filesystem::remove_all(dir_);
  }
  // Writes or replaces a file below the root, making its folders first. The stream is a temporary
  // that closes at the end of the statement, so the bytes are on file before the next load. Binary
  // mode keeps line endings as given.
  void Put(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
  LogCapture log;

 private:
  std::string oldRoot_;
};

TEST_F(AssetsTest, TextComesBackByteForByte) {
  std::string bytes = "\xEF\xBB\xBF" "key=value\r\nother=line\rlast\n\n";
  // The length is passed because a string built from the bare literal would end at the zero byte.
  bytes += std::string("a\0b", 3);  // and a zero byte
  Put("Languages/valuesFrench.txt", bytes);
  auto text = Assets::Text("Languages/valuesFrench");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, bytes);
}

TEST_F(AssetsTest, TextsAreCachedUntilTheCacheIsCleared) {
  Put("notes.txt", "first");
  EXPECT_EQ(Assets::Text("notes"), "first");
  Put("notes.txt", "second");
  // The file already says "second" here; only the cached text can still give "first".
  EXPECT_EQ(Assets::Text("notes"), "first");
  Assets::ClearCache();
  EXPECT_EQ(Assets::Text("notes"), "second");
}

TEST_F(AssetsTest, MissingAssetIsNoneAndTheLogNamesThePath) {
  EXPECT_FALSE(Assets::Text("Languages/valuesKlingon"));
  // Exactly one entry: a failed load is logged once.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("'Languages/valuesKlingon'"), std::string::npos);
  EXPECT_EQ(Assets::Load<Font>("sprites/cat"), nullptr);  // no loader for the kind
  EXPECT_NE(log.Entries().back().text.find("'sprites/cat'"), std::string::npos);
  EXPECT_EQ(Assets::Resolve("nothing", {".png", ".svg"}), "");
}

TEST_F(AssetsTest, LoadersOfAKindAreCalledOncePerPath) {
  Put("sprites/cat.svg", "<svg/>");
  int calls = 0;
  // The loader reports failure by filling error and returning null; the store then writes that
  // text to the log. It captures calls by reference, so it must not stay installed after this
  // test.
  Assets::SetLoader<Picture>([&](const std::string& path, std::string& error) -> std::shared_ptr<Picture> {
    ++calls;
    // Only cat.svg was written, so the search has to get past ".png" to find it.
    std::string file = Assets::Resolve(path, {".png", ".svg"});
    if (file.empty()) {
      error = "no picture '" + path + "'";
      return nullptr;
    }
    return std::make_shared<Picture>(Picture{file});
  });
  auto first = Assets::Load<Picture>("sprites/cat");
  auto again = Assets::Load<Picture>("sprites/cat");
  ASSERT_TRUE(first);
  // Compares pointers, not contents: the second load must give the very object the first one made.
  EXPECT_EQ(first, again);
  EXPECT_EQ(first->file, (dir_ / "sprites/cat.svg").string());
  EXPECT_EQ(calls, 1);

  EXPECT_EQ(Assets::Load<Picture>("sprites/dog"), nullptr);
  EXPECT_TRUE(log.Contains("assets: no picture 'sprites/dog'"));
  EXPECT_TRUE(Assets::HasLoader<Picture>());
  // No test installs a loader for text, so a new engine already has one.
  EXPECT_TRUE(Assets::HasLoader<std::string>());
  EXPECT_FALSE(Assets::HasLoader<Font>());
  // Takes the loader out before calls, which it refers to, goes out of scope.
  Assets::SetLoader<Picture>(nullptr);
}

TEST_F(AssetsTest, TextKindSharesTheBytes) {
  Put("data/table.csv", "a;b\r\n");
  auto text = Assets::Load<std::string>("data/table");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "a;b\r\n");
}

// The kind comes from the type asked for; a path whose file is of another kind
// fails with a message naming the file and both kinds, not a bare "missing".
TEST_F(AssetsTest, AskingForTheWrongKindNamesTheFileAndBothKinds) {
  Put("sprites/cat.svg", R"(<svg width="10" height="10"/>)");
  Put("audio/jump.wav", "RIFF");  // never read as a sound here
  // Clips and controllers are both .json files in the same folder, so the extension cannot tell
  // them apart. The two differ in their contents: length and loop here, layers below.
  Put("animations/run.json", R"({"loop": true, "length": 1})");
  Put("animations/cat.json", R"({"layers": [{"states": [{"name": "Run", "clip": "animations/run"}]}]})");
  const std::string root = dir_.string();
  // TryLoad is a template on the type asked for, so each case wraps its call in a function of one
  // signature that gives true if anything was loaded. The strings in named must all occur in the
  // error, in any order.
  struct Case {
    const char* what;
    std::function<bool(std::string&)> load;
    std::vector<std::string> named;
  } cases[] = {
      {"a picture as a clip", [](std::string& e) { return Assets::TryLoad<Clip>("sprites/cat", e) != nullptr; },
       {"'sprites/cat' is not an animation clip", root + "/sprites/cat.svg", "a sprite"}},
      {"a sound as a picture", [](std::string& e) { return Assets::TryLoad<Sprite>("audio/jump", e) != nullptr; },
       {"'audio/jump' is not a sprite", root + "/audio/jump.wav", "a sound"}},
      {"a picture as text", [](std::string& e) { return Assets::TryLoad<std::string>("sprites/cat", e) != nullptr; },
       {"'sprites/cat' is not a text", "sprites/cat.svg, a sprite"}},
      {"a clip as a controller",
       [](std::string& e) { return Assets::TryLoad<ControllerAsset>("animations/run", e) != nullptr; },
       {"animations/run.json is an animation clip, not an animation controller"}},
      {"a controller as a clip", [](std::string& e) { return Assets::TryLoad<Clip>("animations/cat", e) != nullptr; },
       {"animations/cat.json is an animation controller, not an animation clip"}},
  };
  for (const Case& c : cases) {
    // A new string for each case, so that no message can pass for the next one's.
    std::string error;
    EXPECT_FALSE(c.load(error)) << c.what;
    for (const std::string& name : c.named) EXPECT_NE(error.find(name), std::string::npos) << c.what << ": " << error << " lacks " << name;
  }
  // TryLoad hands the message to its caller; Load returns null and logs the same kind of message
  // behind "assets: ".
  EXPECT_EQ(Assets::Load<AudioClip>("sprites/cat"), nullptr);  // the log says it too
  EXPECT_TRUE(log.Contains("assets: 'sprites/cat' is not a sound (.wav or .ogg): the file there is " + root +
                           "/sprites/cat.svg, a sprite"));
}

// Clips and controllers live in the one store: every way of asking for a path
// gives the same object, a controller's states hold the store's clips, and
// clearing the cache reads the file again.
TEST_F(AssetsTest, EveryWayOfAskingForAnAssetGivesTheOneCachedObject) {
  Put("animations/run.json", R"({"loop": true, "length": 1})");
  Put("animations/cat.json", R"({"layers": [{"states": [{"name": "Run", "clip": "animations/run"}]}]})");
  std::shared_ptr<Clip> clip = Assets::Load<Clip>("animations/run");
  ASSERT_TRUE(clip);
  EXPECT_EQ(Assets::Load<Clip>("animations/run"), clip);
  EXPECT_EQ(AnimationLibrary::LoadClip("animations/run"), clip);
  std::shared_ptr<ControllerAsset> controller = Assets::Load<ControllerAsset>("animations/cat");
  ASSERT_TRUE(controller);
  EXPECT_EQ(AnimationLibrary::Controller("animations/cat"), controller);
  // The controller names its clip only by path, and that path leads to the clip loaded above, not
  // to a second copy.
  EXPECT_EQ(controller->layers[0].states[0].clip, clip);
  EXPECT_EQ(Assets::Load<std::string>("animations/run"), Assets::Load<std::string>("animations/run"));

  Put("animations/run.json", R"({"loop": false, "length": 2})");
  Assets::ClearCache();
  std::shared_ptr<Clip> again = Assets::Load<Clip>("animations/run");
  ASSERT_TRUE(again);
  // The test still holds the old clip, so the new one cannot have been given the same address, and
  // different pointers do mean a new object.
  EXPECT_NE(again, clip);
  // The length was 1 in the first file and is 2 in the second, which shows the file was read
  // again.
  EXPECT_EQ(again->length, 2);
}

}  // namespace
