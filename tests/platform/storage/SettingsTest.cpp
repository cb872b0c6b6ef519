// The settings store: values by key, its file, crash safety and unreadable files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Settings.h"
#include "platform/storage/SettingsFile.h"
#include "platform/render/LogMentions.h"

using namespace eng;

namespace {

// Drives the Settings store through the files it writes and finds: values that survive a reopen,
// saves cut short, and files that cannot be parsed, read or moved. Each test has its own engine
// and its own folder, and the store works in memory alone until Open names a folder. Set calls
// change the values in memory, Save writes them to the file, and Reopen makes the next reads come
// from disk. The captured log shows whether the store stayed quiet or spoke up when it had to.
class SettingsTest : public ::testing::Test {
  Engine engine_;  // each test its own settings store

 protected:
  SettingsTest() {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left. The folder is not made here, so Open has to cope
    // with a missing one; Put makes it for tests that need a file first.
    std::filesystem::remove_all(dir_);
    file_ = (dir_ / "settings.json").string();
  }
  ~SettingsTest() override {
    // The store lets go of its file before the folder is removed. Members are destroyed after this
    // body, so the engine is still there for the call.
    Settings::Close();
    std::filesystem::remove_all(dir_);
  }
  // Drops the values held in memory, so that what a test reads next has been through the file.
  void Reopen() {
    Settings::Close();
    Settings::Open(dir_.string());
  }
  // Binary mode keeps the bytes as they are, for exact comparison. A file that cannot be opened
  // gives an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Plants a file as if an earlier run had left it, so call it before Open. The temporary stream
  // closes at the end of its statement, and the bytes are in the file when this returns.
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
  Settings::SetString("language", "日本語 \"quoted\"");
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
  EXPECT_EQ(Settings::GetString("language"), "日本語 \"quoted\"");
  EXPECT_EQ(Settings::GetString("soundOn", "none"), "none");  // nor a text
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
  // Open was never called, so there is no file to write; Save says no instead of claiming success.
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
  // The complete bytes would parse if the store took them up by mistake, the half would not.
  // Neither may be used.
  for (const std::string& written : {bytes, bytes.substr(0, bytes.size() / 2)}) {
    std::string error;
    // Does only the first half of a save, leaving the new bytes in the temporary file with no
    // rename after it.
    ASSERT_TRUE(AtomicFile::WriteBeside(file_, written, error)) << error;
    EXPECT_EQ(Read(file_), committed);

    Reopen();
    // The three values tell the sources apart: 1 is the committed file, 0 would come from the
    // temporary file, and 7 would mean the key was lost.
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
      {"an unknown section", R"({"texts": {"name": "cat"}})"},
      {"a number where a text belongs", R"({"ints": {"soundOn": 0}, "strings": {"language": 3}})"},
      {"empty", ""},
      {"nested beyond the limit", std::string(100000, '[')},
      {"a deep value", R"({"ints": {"soundOn": )" + std::string(100000, '[') + std::string(100000, ']') + "}}"},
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
    EXPECT_EQ(Read(SettingsFile::CorruptPathOf(file_, 1)), c.bytes);

    Settings::SetInt("soundOn", 0);  // the game goes on and can save
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetInt("soundOn", 1), 0);
  }
}

// A second broken file never replaces the copy of the first: each is kept
// under the next number, the five newest stay, and the oldest goes first.
TEST_F(SettingsTest, EachCorruptFileIsKeptUnderItsOwnNumberAndTheFiveNewestStay) {
  Put("old copy");  // from before numbers: left alone
  std::filesystem::rename(file_, file_ + ".corrupt");
  for (int run = 1; run <= 7; ++run) {
    Settings::Close();
    Put("broken " + std::to_string(run));
    log.Clear();
    Settings::Open(dir_.string());
    ASSERT_EQ(log.CountLevel(LogLevel::Warning), 1);
    const std::string& warning = log.Entries()[0].text;
    EXPECT_NE(warning.find("kept as '" + SettingsFile::CorruptPathOf(file_, run) + "'"), std::string::npos) << warning;
    if (run > 5) {
      EXPECT_NE(warning.find("the oldest kept copy '" + SettingsFile::CorruptPathOf(file_, run - 5) + "' was removed"),
                std::string::npos)
          << warning;
    } else {
      EXPECT_EQ(warning.find("removed"), std::string::npos) << warning;
    }
    Settings::SetInt("soundOn", run);
    ASSERT_TRUE(Settings::Save());  // the next start finds it broken again
  }
  EXPECT_EQ(SettingsFile::KeptCorruptCopies(file_), (std::vector<int>{3, 4, 5, 6, 7}));
  for (int n = 3; n <= 7; ++n) EXPECT_EQ(Read(SettingsFile::CorruptPathOf(file_, n)), "broken " + std::to_string(n));
  EXPECT_EQ(Read(file_ + ".corrupt"), "old copy");
}

// NaN and infinity have no JSON form: written, they would spoil the file and
// every setting with it at the next start.
TEST_F(SettingsTest, ANonFiniteFloatIsRefusedWithAWarningAndNothingIsLost) {
  Settings::Open(dir_.string());
  Settings::SetInt("soundOn", 0);
  Settings::SetFloat("highscore", 12.5f);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    log.Clear();
    // One key that has a value and one that is new: each refusal gives its own warning, hence two
    // in every round.
    Settings::SetFloat("highscore", bad);
    Settings::SetFloat("fresh", bad);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
    EXPECT_TRUE(testing_support::Mentions(log, "'highscore' is not stored"));
  }
  // The last good value stands after three refusals; a refused set neither clears nor changes it.
  EXPECT_EQ(Settings::GetFloat("highscore"), 12.5f);
  EXPECT_FALSE(Settings::HasKey("fresh"));
  ASSERT_TRUE(Settings::Save());
  log.Clear();
  Reopen();
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(Settings::GetInt("soundOn", 1), 0);
  EXPECT_EQ(Settings::GetFloat("highscore"), 12.5f);
}

// A float beyond float range would be read as infinity and saved as null.
TEST_F(SettingsTest, AFloatBeyondFloatRangeIsLeftOutAndTheOthersStand) {
  // The largest float is about 3.4e38, so 1e39 and -3.5e38 are both out of range and each brings a
  // warning, while 2.5 between them is kept.
  Put(R"({"ints": {"soundOn": 0}, "floats": {"highscore": 1e39, "best": 2.5, "low": -3.5e38}})");
  Settings::Open(dir_.string());
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
  EXPECT_TRUE(testing_support::Mentions(log, "'highscore'"));
  EXPECT_FALSE(Settings::HasKey("highscore"));
  EXPECT_EQ(Settings::GetFloat("best"), 2.5f);
  Settings::SetInt("gdprconsent", 1);
  ASSERT_TRUE(Settings::Save());
  log.Clear();
  // The save wrote the file without the two values left out, so this open has nothing to warn
  // about.
  Reopen();
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(Settings::GetInt("soundOn", 1), 0);
  EXPECT_EQ(Settings::GetInt("gdprconsent"), 1);
  EXPECT_EQ(Settings::GetFloat("best"), 2.5f);
}

// A settings path that is not a regular file (a FIFO would block the start
// for ever, a folder cannot be read) is moved aside, never replaced.
TEST_F(SettingsTest, APathThatIsNoRegularFileIsKeptAsideAndTheStoreGoesOn) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a folder", [](const std::string& path) {
         std::filesystem::create_directories(path);
         std::ofstream(path + "/inside") << "kept";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings::Close();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.make(file_);
    log.Clear();
    Settings::Open(dir_.string());  // returns: nothing waits on the FIFO
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(testing_support::Mentions(log, "not a regular file"));
    EXPECT_TRUE(std::filesystem::exists(SettingsFile::CorruptPathOf(file_, 1)));
    Settings::SetInt("soundOn", 0);
    ASSERT_TRUE(Settings::Save());
    Reopen();
    EXPECT_EQ(Settings::GetInt("soundOn", 1), 0);
  }
  EXPECT_EQ(Read(SettingsFile::CorruptPathOf(file_, 1) + "/inside"), "kept");
}

// Runs a check as an unprivileged user (permissions do not stop root): in a
// child process when the tests run as root. Returns what went wrong, or "".
std::string AsUnprivileged(const std::filesystem::path& dir, const std::function<std::string()>& check) {
  // Without root rights the permissions already hold, and the check can run in this process.
  if (::geteuid() != 0) return check();
  constexpr uid_t kNobody = 65534;
  // The child gives up root, so it must own the folder and its files to change their permissions
  // and rename them. Only direct entries are handed over, not those in subfolders.
  if (::chown(dir.c_str(), kNobody, kNobody) != 0) return "cannot give the folder away";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return "cannot give a file away";
  // The child has its own copy of memory, so its answer has to come back through a pipe.
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The group goes first: once the user id is dropped, the process no longer has the right to
    // change its group.
    std::string failure = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? check() : "cannot become nobody";
    ssize_t written = ::write(fds[1], failure.data(), failure.size());
    // Leaves without running destructors or exit handlers, so the child does not remove the folder
    // the parent's test still uses. Status 0 means that the answer was written whole, not that the
    // check passed.
    _exit(written == ssize_t(failure.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string failure;
  char buf[512];
  // Reads until the end of the pipe, which comes only when no write end is open; that is why the
  // parent closes its own first.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) failure.append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that crashed may have written nothing, and an empty answer would otherwise count as
  // success.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check did not finish: " + failure;
  return failure;
}

// A file the game may not read is kept: moved aside, or when that fails too,
// never saved over.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverReplacedUnkept) {
  const std::string held = R"({"ints": {"soundOn": 0}})";
  Put(held);
  std::filesystem::permissions(file_, std::filesystem::perms::none);
  std::string failure = AsUnprivileged(dir_, [&]() -> std::string {
    LogCapture log;
    Settings::Open(dir_.string());
    if (log.CountLevel(LogLevel::Warning) != 1) return "not one warning on open";
    Settings::SetInt("soundOn", 1);
    if (!Settings::Save()) return "the save after moving the file aside failed";
    std::filesystem::permissions(SettingsFile::CorruptPathOf(file_, 1), std::filesystem::perms::owner_read);
    if (Read(SettingsFile::CorruptPathOf(file_, 1)) != held) return "the unreadable file was not kept aside";

    // Unreadable, in a folder where nothing can be renamed: never saved over.
    Settings::Close();
    std::filesystem::remove(SettingsFile::CorruptPathOf(file_, 1));
    std::filesystem::permissions(file_, std::filesystem::perms::none);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    log.Clear();
    Settings::Open(dir_.string());
    Settings::SetInt("soundOn", 2);
    const bool saved = Settings::Save();
    const bool said = log.ContainsError("could not be read and is left as it is");
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read);
    Settings::Close();
    if (saved || !said) return "a file that could not be read nor moved was saved over";
    if (Read(file_).find("\"soundOn\": 1") == std::string::npos) return "the file changed: " + Read(file_);
    return "";
  });
  EXPECT_EQ(failure, "");
}

TEST_F(SettingsTest, FailedSaveSaysSoAndIsNotReportedAsDone) {
  Settings::Open(dir_.string());
  Settings::SetInt("Rated", 1);
  std::filesystem::remove_all(dir_);  // the folder vanished under the game
  EXPECT_FALSE(Settings::Save());
  EXPECT_TRUE(log.ContainsError("settings: not saved"));
  // The change still counts as unsaved, so a caller can see that it has yet to reach the disk.
  EXPECT_TRUE(Settings::Unsaved());
}

}  // namespace

namespace {

// The data folder of earlier versions, "NineLives/NineLives", moves whole
// into "ninelives" on the first start; a folder in use stays; a move that
// fails keeps the old folder in use, with one warning.
TEST_F(SettingsTest, TheOldDataFolderMovesIntoPlaceWholeOrStaysInUse) {
  namespace fs = std::filesystem;
  const fs::path share = dir_ / "share";
  const fs::path now = share / "ninelives", old = share / "NineLives" / "NineLives";
  auto fresh = [&] {
    fs::remove_all(share);
    fs::create_directories(now);  // as the platform makes it
    fs::create_directories(old / "pictures");
    Settings::Open(old.string());
    Settings::SetFloat("highscore", 12.5f);
    Settings::Save();
    Settings::Close();
    std::ofstream(old / "ninelives.log") << "an earlier run\n";
    std::ofstream(old / "pictures" / "a.bin") << "x";
  };

  fresh();
  EXPECT_EQ(Settings::MoveOldFolder(now.string() + "/"), now.string() + "/");
  EXPECT_EQ(Read((now / "ninelives.log").string()), "an earlier run\n");
  EXPECT_TRUE(fs::exists(now / "pictures" / "a.bin")) << "everything in it";
  EXPECT_FALSE(fs::exists(share / "NineLives")) << "no second folder left behind";
  Settings::Open(now.string());
  EXPECT_FLOAT_EQ(Settings::GetFloat("highscore"), 12.5f);
  Settings::Close();
  EXPECT_EQ(Settings::MoveOldFolder(now.string() + "/"), now.string() + "/") << "the next start: nothing to move";

  // The new folder already holds something: it is the one in use; the old is left alone.
  fresh();
  std::ofstream(now / "settings.json") << "{}";
  EXPECT_EQ(Settings::MoveOldFolder(now.string() + "/"), now.string() + "/");
  EXPECT_TRUE(fs::exists(old / "settings.json"));
  EXPECT_EQ(Read((now / "settings.json").string()), "{}");
  fs::remove_all(old);

  // The old folder on another file system (a rename cannot move it): it stays in use.
  fs::remove_all(share);
  fs::create_directories(now);
  const fs::path elsewhere = fs::path("/dev/shm") / ("nl-old-" + std::to_string(::getpid()));
  fs::remove_all(elsewhere);
  fs::create_directories(elsewhere / "NineLives");
  std::ofstream(elsewhere / "NineLives" / "settings.json") << R"({"highscore": 3.0})";
  fs::create_directory_symlink(elsewhere, share / "NineLives");
  const int warnings = log.CountLevel(LogLevel::Warning);
  EXPECT_EQ(Settings::MoveOldFolder(now.string() + "/"), old.string() + "/");
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), warnings + 1);
  EXPECT_TRUE(fs::exists(old / "settings.json")) << "nothing lost";
  fs::remove_all(elsewhere);
}

}  // namespace
