#pragma once
// The --trace file: JSON Lines, one record per line,
//   {"frame":12,"time":0.2,"kind":"input","button":"MainAction","edge":"down"}
// with the frame (from 1), the game time in seconds and the kind first, then
// the record's own fields. Log lines become records of kind "log" with their
// level and text. The same run gives the same bytes.
#include <cstdio>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Trace.h"

namespace eng {
class Clock;
}

namespace app {

class TraceWriter : public eng::TraceSink, public eng::LogSink {
 public:
  TraceWriter() = default;
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Opens the file and installs the writer as the trace and a log sink.
  // Records carry the clock's time once it is given (before: 0).
  bool Open(const std::string& path, std::string& error);
  void UseClock(const eng::Clock& clock) { clock_ = &clock; }
  bool Open(const std::string& path, const eng::Clock& clock, std::string& error) {
    if (!Open(path, error)) return false;
    UseClock(clock);
    return true;
  }
  // False when any write, flush or the close failed: the trace is incomplete.
  bool Close();
  // The frame records belong to from now on; what happens before frame 1
  // (entering the first scene) counts as frame 1.
  void SetFrame(int frame) { frame_ = frame; }
  void Flush();
  // Why the trace is incomplete (the first failure), or empty.
  const std::string& Error() const { return error_; }

  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override;
  void Write(const eng::LogLine& line) override;

 private:
  void Begin(std::string_view kind);
  void AddString(std::string_view name, std::string_view value);
  void AddNumber(double value);
  void End();
  void Check(bool ok, const char* what);

  std::FILE* file_ = nullptr;
  const eng::Clock* clock_ = nullptr;
  int frame_ = 1;
  std::string line_;
  std::string path_;
  std::string error_;
};

}  // namespace app
