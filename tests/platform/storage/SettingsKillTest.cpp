// The settings store killed mid-save: a child process saves a counter again
// and again, acknowledging each save, and is killed at random moments. The
// file must always hold the last acknowledged save or the one after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/storage/SettingsFile.h"

using namespace eng;

namespace {

// The counter the file holds; -1 when it cannot be read whole.
int CounterIn(const std::string& path) {
  auto bytes = Assets::ReadFile(path);
  if (!bytes) return 0;
  SettingsFile::Values values;
  std::string why;
  if (!SettingsFile::Parse(*bytes, values, why)) return -1;
  auto it = values.find("counter");
  return it == values.end() ? 0 : std::get<int>(it->second);
}

[[noreturn]] void SaveForEver(const std::string& path, int from, int ack) {
  SettingsFile store;
  store.path = path;
  store.values["highscore"] = 1520.5f;
  for (int n = from;; ++n) {
    store.values["counter"] = n;
    std::string error;
    if (!store.Save(error)) _exit(3);
    if (::write(ack, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST(SettingsKillTest, AKilledSaveLeavesTheLastAcknowledgedSaveOrTheNext) {
  const auto dir = std::filesystem::temp_directory_path() / ("nl-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "settings.json").string();
  std::mt19937 random(20261224);
  // Kills fall within the first few saves; on a loaded machine a child may
  // not finish one that soon, so the window widens until saves get through.
  int latestKillUs = 2500;

  int acknowledged = 0, kills = 0, saves = 0;
  const auto start = std::chrono::steady_clock::now();
  for (; kills < 300 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20); ++kills) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForEver(path, acknowledged + 1, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::usleep(useconds_t(std::uniform_int_distribution<int>(0, latestKillUs)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);
    int n = 0;
    while (::read(pipeFds[0], &n, sizeof n) == sizeof n) {
      acknowledged = n;
      ++saves;
    }
    ::close(pipeFds[0]);

    const int held = CounterIn(path);
    ASSERT_TRUE(held == acknowledged || held == acknowledged + 1)
        << "after kill " << kills << " the file holds " << held << ", the last acknowledged save " << acknowledged;
    acknowledged = held;  // the next child goes on from what the file holds
    if (saves == 0 && kills % 10 == 9) latestKillUs = std::min(latestKillUs * 2, 200000);
  }
  EXPECT_GE(kills, 100);
  EXPECT_GT(saves, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
