#pragma once
// The log of the run in a file of the data folder, "ninelives.log", for bug
// reports; the one of the run before is kept as "ninelives.log.old". The file
// opens with the version. A symbolic link at its place is removed (its target
// untouched) and the log written as a file of its own. A folder that cannot
// hold it costs one warning.
#include <memory>
#include <string>

namespace eng {
class FileLogSink;
}

namespace app {

class RunLog {
 public:
  static constexpr const char* kFileName = "ninelives.log";
  RunLog();
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // In the folder, or the user's data folder when it is empty.
  void Open(const std::string& folder);
  const std::string& Path() const { return path_; }  // empty when not open
  // "memory: peak resident 61.2 MB": the run's peak so far, for the log's end.
  void NotePeakMemory() const;

 private:
  std::unique_ptr<eng::FileLogSink> sink_;
  std::string path_;
};

}  // namespace app
