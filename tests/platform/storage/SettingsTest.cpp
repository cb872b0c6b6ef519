// The settings store: values by key, its file, crash safety and unreadable files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Settings.h"
#include "platform/storage/SettingsFile.h"

using namespace eng;

namespace {

class SettingsTest : public ::testing::Test {
  Engine engine_;  // each test its own settings store

 protected:
  SettingsTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    file_ = (dir_ / "settings.json").string();
  }
  ~SettingsTest() override {
    Settings::Close();
    std::filesystem::remove_all(dir_);
  }
  void Reopen() {
    Settings::Close();
    Settings::Open(dir_.string());
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Put(const std::string& bytes) {
    std::filesystem::create_directories(dir_);
    std::ofstream(file_, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
  std::string file_;
  LogCapture log;
};

TEST_F(SettingsTest, ValuesSurviveSaveAndReopenExactly) {
  Settings::Open(dir_.string());
  EXPECT_EQ(Settings::FilePath(), file_);
  EXPECT_EQ(Settings::GetInt("soundOn", 1), 1);  // absent: the default
  EXPECT_FALSE(Settings::HasKey("soundOn"));
  Settings::SetInt("soundOn", 0);
  Settings::SetInt("gdprfirst", -2147483647 - 1);
  Settings::SetFloat("highscore", 1520.37f);
  Settings::SetFloat("tiny", 1e-7f);
  EXPECT_TRUE(Settings::Unsaved());
  ASSERT_TRUE(Settings::Save());
  EXPECT_FALSE(Settings::Unsaved());
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file_)));

  Reopen();
  EXPECT_EQ(Settings::GetInt("soundOn", 1), 0);
  EXPECT_EQ(Settings::GetInt("gdprfirst"), -2147483647 - 1);
  EXPECT_EQ(Settings::GetFloat("highscore"), 1520.37f);
  EXPECT_EQ(Settings::GetFloat("tiny"), 1e-7f);
  EXPECT_EQ(Settings::GetFloat("soundOn", 5), 5);  // an integer is not a float
  EXPECT_TRUE(Settings::HasKey("highscore"));

  Settings::DeleteKey("highscore");
  EXPECT_FALSE(Settings::HasKey("highscore"));
  ASSERT_TRUE(Settings::Save());
  Reopen();
  EXPECT_FALSE(Settings::HasKey("highscore"));
  EXPECT_EQ(Settings::GetInt("soundOn", 1), 0);
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SettingsTest, InMemoryStoreSavesNothing) {
  Settings::SetInt("Rated", 1);
  EXPECT_EQ(Settings::GetInt("Rated"), 1);
  EXPECT_TRUE(Settings::FilePath().empty());
  EXPECT_FALSE(Settings::Save());
}

TEST_F(SettingsTest, CrashBetweenWriteAndRenameKeepsTheOldFile) {
  Settings::Open(dir_.string());
  Settings::SetInt("soundOn", 1);
  Settings::SetFloat("highscore", 10);
  ASSERT_TRUE(Settings::Save());
  const std::string committed = Read(file_);

  // The next save writes its temporary file and the process dies before the
  // rename: once complete, once cut short.
  SettingsFile::Values next = {{"soundOn", 0}, {"highscore", 99.0f}};
  const std::string bytes = SettingsFile::Serialize(next);
  for (const std::string& written : {bytes, bytes.substr(0, bytes.size() / 2)}) {
    std::string error;
    ASSERT_TRUE(AtomicFile::WriteBeside(file_, written, error)) << error;
    EXPECT_EQ(Read(file_), committed);

    Reopen();
    EXPECT_EQ(Settings::GetInt("soundOn", 7), 1);
    EXPECT_EQ(Settings::GetFloat("highscore"), 10);
    EXPECT_EQ(log.Entries().size(), 0u);
  }
  // The store goes on: the next save replaces the stale temporary file.
  Settings::SetInt("soundOn", 0);
  ASSERT_TRUE(Settings::Save());
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file_)));
  Reopen();
  EXPECT_EQ(Settings::GetInt("soundOn", 7), 0);
}

TEST_F(SettingsTest, UnreadableFileGivesDefaultsAWarningAndACorruptCopy) {
  SettingsFile::Values good = {{"soundOn", 0}, {"gdprconsent", 1}, {"highscore", 5.5f}};
  const std::string valid = SettingsFile::Serialize(good);
  Random::Seed(1234);
  std::string noise;
  for (int i = 0; i < 512; ++i) noise += char(Random::NextU32() & 0xFF);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"truncated", valid.substr(0, valid.size() - 9)},
      {"random bytes", noise},
      {"a string where an integer belongs", R"({"ints": {"soundOn": "on"}, "floats": {}})"},
      {"an integer too large", R"({"ints": {"soundOn": 9999999999}})"},
      {"a list at the top", "[1, 2]"},
      {"an unknown section", R"({"strings": {"name": "cat"}})"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings::Close();
    std::filesystem::remove_all(dir_);
    Put(c.bytes);
    log.Clear();

    Settings::Open(dir_.string());
    EXPECT_FALSE(Settings::HasKey("soundOn"));
    EXPECT_EQ(Settings::GetInt("soundOn", 1), 1);
    ASSERT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_NE(log.Entries()[0].text.find("'" + file_ + "'"), std::string::npos) << log.Entries()[0].text;
    EXPECT_EQ(Read(SettingsFile::CorruptPathOf(file_)), c.bytes);

    Settings::SetInt("soundOn", 0);  // the game goes on and can save
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetInt("soundOn", 1), 0);
  }
}

TEST_F(SettingsTest, FailedSaveSaysSoAndIsNotReportedAsDone) {
  Settings::Open(dir_.string());
  Settings::SetInt("Rated", 1);
  std::filesystem::remove_all(dir_);  // the folder vanished under the game
  EXPECT_FALSE(Settings::Save());
  EXPECT_TRUE(log.ContainsError("settings: not saved"));
  EXPECT_TRUE(Settings::Unsaved());
}

}  // namespace
