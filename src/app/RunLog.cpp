/*
 * Sends the run's log to a file for as long as the RunLog lives, after moving an existing file
 * aside. The log system is given a raw pointer to the sink owned here, so the destructor takes it
 * off the list before the sink is destroyed.
 */
#include "app/RunLog.h"

#include <cstdio>
#include <filesystem>

#include "app/Version.h"
#include "platform/base/Log.h"
#include "platform/base/PeakMemory.h"
#include "platform/storage/Settings.h"

namespace app {

// Defined here, not in the header, where FileLogSink is only declared and unique_ptr could not
// delete it.
RunLog::RunLog() = default;

RunLog::~RunLog() {
  if (sink_) eng::Log::RemoveSink(sink_.get());
}

void RunLog::Open(const std::string& folder) {
  std::string dir = folder.empty() ? eng::Settings::UserFolder() : folder;
  if (dir.empty()) return;
  // File system errors land in ec and do not throw; the IsOpen check below decides whether the log
  // can be kept.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = std::filesystem::path(dir) / kFileName;
  std::filesystem::path old = file;
  old += ".old";
  // A link at the log's place is replaced by the log itself, never followed.
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  if (std::filesystem::is_symlink(status)) std::filesystem::remove(file, ec);
  else if (std::filesystem::exists(status)) std::filesystem::rename(file, old, ec);
  auto sink = std::make_unique<eng::FileLogSink>(file.string());
  if (!sink->IsOpen()) {
    eng::Log::Warning("log: cannot write the log file " + file.string() + "; this run's log is on the terminal only");
    return;
  }
  sink_ = std::move(sink);
  path_ = file.string();
  eng::Log::AddSink(sink_.get());
  eng::Log::Info(std::string("log: ninelives ") + Version() + "; this run's log is kept in " + path_);
}

void RunLog::NotePeakMemory() const {
  char line[64];
  std::snprintf(line, sizeof line, "memory: peak resident %.1f MB", eng::PeakResidentMegabytes());
  eng::Log::Info(line);
}

}  // namespace app
