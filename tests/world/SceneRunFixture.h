#pragma once
// A scene of the game run as `ninelives --headless --scene NAME --input ...
// --trace ...` runs it: the game session on the headless backend, with a
// scripted input and the trace read back as JSON records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "platform/backend/Backend.h"
#include "platform/base/Log.h"
#include "support/LogErrors.h"

namespace scrolling_test {

// The options of `ninelives --headless --scene NAME` on the shipped assets
// with a data folder of the test's own; the frames are built as a window
// would draw them, for tests that look at them.
inline app::RunOptions HeadlessRunOf(const std::string& scene, const std::filesystem::path& dataDir) {
  app::RunOptions options;
  options.headless = true;
  options.assetsDir = NL_ASSET_DIR;
  options.dataDir = dataDir.string();
  options.scene = scene;
  options.drawHeadless = true;
  return options;
}

class SceneRunTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  explicit SceneRunTest(const char* scene) {
    dir_ = std::filesystem::temp_directory_path() / ("nl-" + std::string(scene) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    options_ = HeadlessRunOf(scene, dir_ / "data");
  }
  ~SceneRunTest() override {
    session_.reset();  // closes the backend it opened, while its engine is there
    std::filesystem::remove_all(dir_);
  }

  void Script(const std::string& lines) {
    std::ofstream((dir_ / "script.txt").string()) << lines;
    options_.inputFile = (dir_ / "script.txt").string();
  }
  void WithTrace() { options_.traceFile = (dir_ / "trace.jsonl").string(); }

  app::GameSession& Start() {
    backend_ = eng::CreateHeadlessBackend();  // the session opens it on its engine
    session_ = std::make_unique<app::GameSession>(options_);
    EXPECT_TRUE(session_->Start(backend_.get())) << session_->Error();
    return *session_;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) session_->RunFrame(kDt);
  }

  std::vector<nlohmann::json> Trace() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(options_.traceFile);
    std::string line;
    while (std::getline(in, line)) records.push_back(nlohmann::json::parse(line));
    return records;
  }
  std::string Errors() const { return testing_support::ErrorsOf(log_); }

  eng::LogCapture log_;
  std::unique_ptr<eng::Backend> backend_;
  std::unique_ptr<app::GameSession> session_;
  std::filesystem::path dir_;
  app::RunOptions options_;
};

}  // namespace scrolling_test
