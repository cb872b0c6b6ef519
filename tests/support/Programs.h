#pragma once
// What tests that run the built programs share: where the programs are, a
// shell command's exit status and a file read whole.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// A program built beside the test binary (it may not exist).
inline std::filesystem::path BesideTests(const char* name) {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / name;
}

// The game binary: the one ctest names in NL_NINELIVES, else the one beside
// the tests; empty when there is neither.
inline std::string GameBinary() {
  if (const char* named = std::getenv("NL_NINELIVES"); named && *named) return named;
  const std::filesystem::path beside = BesideTests("ninelives");
  std::error_code ec;
  return std::filesystem::exists(beside, ec) ? beside.string() : std::string();
}

// The command's exit status through the shell; -1 when it did not exit (a signal).
inline int ShellStatus(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
