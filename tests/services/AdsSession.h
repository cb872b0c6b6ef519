/*
 * Runs a complete game session without a window for each test, feeding it frames of fixed length
 * and collecting what the ad network and the log report. A test calls StartSession() first, moves
 * game time on with Frame() or RunUntil(), then compares the records and log counts with the
 * schedule it expects. Records carry game time, the same clock RunUntil() takes its target from.
 */
#pragma once
// A headless game session from the shipped entry scene, with the simulated ad
// network in lock-step, its "ad" trace records and log lines collected. The
// entry scene's build index 1 is the example scene here (no run to pause).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/Engine.h"
#include "platform/backend/Backend.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/bridges/AdNetwork.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace testing_support {

struct AdRecord {
  std::string what;
  double time;
};

// Replaces the global trace sink while it lives and puts the previous one back, so nested
// recorders must be destroyed in reverse order of creation.
class AdRecorder : public eng::TraceSink {
 public:
  AdRecorder() : previous_(eng::Trace::Sink()) { eng::Trace::SetSink(this); }
  ~AdRecorder() override { eng::Trace::SetSink(previous_); }
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    if (kind != "ad") return;
    // The field is read as a string view; a "what" of another type would make std::get throw.
    for (const auto& f : fields)
      if (f.name == "what") records.push_back({std::string(std::get<std::string_view>(f.value)), eng::Time::Now()});
  }
  std::vector<std::string> What() const {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.what);
    return out;
  }
  std::vector<AdRecord> records;

 private:
  eng::TraceSink* previous_;
};

class AdsSessionTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void StartSession(eng::SimulatedAdSettings ads, std::vector<std::string> scenes = {"scenes/Entry", "scenes/Example"}) {
    // Process id and test name together keep test processes running side by side out of each
    // other's data.
    dir_ = std::filesystem::temp_directory_path() /
           ("nl-ads-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    app::RunOptions options;
    options.headless = true;
    options.assetsDir = NL_ASSET_DIR;
    options.dataDir = (dir_ / "data").string();
    options.ads = ads;
    backend_ = eng::CreateHeadlessBackend();
    session_ = std::make_unique<app::GameSession>(options);
    ASSERT_TRUE(session_->Start(backend_.get())) << session_->Error();
    session_->GetScenes().SetSceneList(std::move(scenes));
  }
  void TearDown() override {
    // The session holds a raw pointer to the backend, so it goes first, and the folder is removed
    // last.
    session_.reset();
    if (backend_) backend_->Close();
    std::filesystem::remove_all(dir_);
  }

  void Frame(float dt = kDt) { session_->RunFrame(dt); }
  // Game time; a paused game (time scale 0) fails the test rather than hang it.
  void RunUntil(double seconds, float dt = kDt) {
    // The real-time limit is the game time still to go plus one second: from 2 s to 5 s it allows
    // 4 s.
    const double limit = eng::Time::UnscaledNow() + (seconds - eng::Time::Now()) + 1;
    // The small margin stops rounding in the summed frame times from costing an extra frame.
    while (eng::Time::Now() < seconds - 1e-6) {
      Frame(dt);
      if (eng::Time::UnscaledNow() > limit) {
        ADD_FAILURE() << "game time stood still (paused?) short of " << seconds << " s";
        return;
      }
    }
  }
  // Needs an installed network, as the pointer is dereferenced unchecked.
  eng::AdNetwork& Ads() { return *session_->GetEngine().GetAdNetwork(); }
  int LogCount(const std::string& text) const { return log.Count(text); }

  static constexpr const char* kNotLoaded = "Velvet timer done. Ads not loaded. New request ";
  static constexpr const char* kLoaded = "Velvet timer done. Ads loaded. Ready to Show  ";

  eng::LogCapture log;
  AdRecorder ads;
  std::filesystem::path dir_;
  std::unique_ptr<eng::Backend> backend_;
  std::unique_ptr<app::GameSession> session_;
};

}  // namespace testing_support
