/*
 * Passes each log line first to standard error, unless muted, and then to the registered sinks in
 * the order they were added. Info, Warning and Error all funnel into Log::Write, which builds one
 * LogLine and hands it on. The sink list holds plain pointers and owns nothing, so a sink has to
 * be removed before it is destroyed. LogCapture does this in its constructor and destructor, while
 * a FileLogSink must be added and removed by its user.
 */
#include "platform/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
TerminalLogSink g_terminal;
bool g_terminalEnabled = true;
Log::ObjectNamer g_namer = nullptr;
// Built on first use, so a sink can be added even during static initialisation.
std::vector<LogSink*>& Sinks() {
  static std::vector<LogSink*> sinks;
  return sinks;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view text, const SceneObject* about) { Write(LogLevel::Info, text, about); }
void Log::Warning(std::string_view text, const SceneObject* about) { Write(LogLevel::Warning, text, about); }
void Log::Error(std::string_view text, const SceneObject* about) { Write(LogLevel::Error, text, about); }

void Log::Write(LogLevel level, std::string_view text, const SceneObject* about) {
  // The line only views its text and name, so a sink that keeps them must copy, as LogCapture
  // does.
  LogLine line{level, text, about && g_namer ? g_namer(about) : std::string_view()};
  if (g_terminalEnabled) g_terminal.Write(line);
  // A sink may remove itself while writing; walk by index over a stable count.
  auto& sinks = Sinks();
  for (size_t i = 0; i < sinks.size(); ++i) sinks[i]->Write(line);
}

void Log::AddSink(LogSink* sink) { Sinks().push_back(sink); }
void Log::RemoveSink(LogSink* sink) {
  auto& sinks = Sinks();
  // Drops every entry equal to the pointer; one that was never added changes nothing.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}
void Log::SetTerminalEnabled(bool enabled) { g_terminalEnabled = enabled; }
void Log::SetObjectNamer(ObjectNamer namer) { g_namer = namer; }

void TerminalLogSink::Write(const LogLine& line) {
  if (line.object.empty()) {
    // The views need not end in a null, so the precision bounds what is printed.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(line.level), int(line.text.size()), line.text.data());
  } else {
    std::fprintf(stderr, "[%s] %.*s (object '%.*s')\n", LogLevelName(line.level), int(line.text.size()),
                 line.text.data(), int(line.object.size()), line.object.data());
  }
}

FileLogSink::FileLogSink(const std::string& path) {
  // Never through a link: one left at the log's place would have the game
  // write, or create, whatever file it names.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  // Once fdopen succeeds, fclose also closes the descriptor; if it fails, the descriptor is closed
  // here.
  if (fd >= 0 && !(file_ = ::fdopen(fd, "w"))) ::close(fd);
}
FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}
void FileLogSink::Write(const LogLine& line) {
  if (!file_) return;
  std::fprintf(file_, "[%s] %.*s\n", LogLevelName(line.level), int(line.text.size()), line.text.data());
  // Flushed per line, so lines already written survive a crash of the process.
  std::fflush(file_);
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }
void LogCapture::Write(const LogLine& line) {
  entries_.push_back({line.level, std::string(line.text), std::string(line.object)});
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) const {
  // Matches the whole text: "load" does not count "load failed", though ContainsError would find
  // it in an error.
  return int(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == text; }));
}
int LogCapture::CountLevel(LogLevel level) const {
  return int(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}
bool LogCapture::ContainsError(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos;
  });
}

}  // namespace eng
