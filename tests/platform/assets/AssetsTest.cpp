// Assets by path without extension: texts byte for byte, the cache, loaders per kind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"

using namespace eng;

namespace {

class AssetsTest : public ::testing::Test {
  Engine engine_;  // each test its own asset store

 protected:
  AssetsTest() : oldRoot_(Assets::Root()) {
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-assets-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Assets::SetRoot(dir_.string());
  }
  ~AssetsTest() override {
    Assets::SetRoot(oldRoot_);
    std::filesystem::remove_all(dir_);
  }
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
  EXPECT_EQ(Assets::Text("notes"), "first");
  Assets::ClearCache();
  EXPECT_EQ(Assets::Text("notes"), "second");
}

TEST_F(AssetsTest, MissingAssetIsNoneAndTheLogNamesThePath) {
  EXPECT_FALSE(Assets::Text("Languages/valuesKlingon"));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("'Languages/valuesKlingon'"), std::string::npos);
  EXPECT_EQ(Assets::Load("sprite", "sprites/cat"), nullptr);  // no loader for the kind
  EXPECT_NE(log.Entries().back().text.find("'sprites/cat'"), std::string::npos);
  EXPECT_EQ(Assets::Resolve("nothing", {".png", ".svg"}), "");
}

TEST_F(AssetsTest, LoadersOfAKindAreCalledOncePerPath) {
  Put("sprites/cat.svg", "<svg/>");
  int calls = 0;
  Assets::SetLoader("sprite", [&](const std::string& path, std::string& error) -> std::shared_ptr<void> {
    ++calls;
    std::string file = Assets::Resolve(path, {".png", ".svg"});
    if (file.empty()) {
      error = "no picture '" + path + "'";
      return nullptr;
    }
    return std::make_shared<std::string>(file);
  });
  auto first = Assets::Load<std::string>("sprite", "sprites/cat");
  auto again = Assets::Load<std::string>("sprite", "sprites/cat");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, again);
  EXPECT_EQ(*first, (dir_ / "sprites/cat.svg").string());
  EXPECT_EQ(calls, 1);

  EXPECT_EQ(Assets::Load("sprite", "sprites/dog"), nullptr);
  EXPECT_TRUE(log.Contains("assets: no picture 'sprites/dog'"));
  EXPECT_TRUE(Assets::HasLoader("sprite"));
  EXPECT_TRUE(Assets::HasLoader("text"));
  EXPECT_FALSE(Assets::HasLoader("font"));
  Assets::SetLoader("sprite", nullptr);
}

TEST_F(AssetsTest, TextKindSharesTheBytes) {
  Put("data/table.csv", "a;b\r\n");
  auto text = Assets::Load<std::string>("text", "data/table");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "a;b\r\n");
}

}  // namespace
