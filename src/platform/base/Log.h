#pragma once
// The engine log: info, warning and error lines, each optionally about a scene
// object, sent to every installed sink (terminal, file, trace, test capture).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string_view text;
  std::string_view object;  // name of the object the line concerns, or empty
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

class Log {
 public:
  static void Info(std::string_view text, const SceneObject* about = nullptr);
  static void Warning(std::string_view text, const SceneObject* about = nullptr);
  static void Error(std::string_view text, const SceneObject* about = nullptr);
  static void Write(LogLevel level, std::string_view text, const SceneObject* about = nullptr);
  // How an object is named in a line; the scene layer installs it (the log
  // knows nothing of scene objects).
  using ObjectNamer = std::string_view (*)(const SceneObject* about);
  static void SetObjectNamer(ObjectNamer namer);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The terminal sink is installed by default; tests and the headless runner may mute it.
  static void SetTerminalEnabled(bool enabled);
};

// Prints to standard error with the level in front.
class TerminalLogSink : public LogSink {
 public:
  void Write(const LogLine& line) override;
};

// Writes every line to a file, which it starts empty; a symbolic link at the
// path is not followed (the sink is then not open).
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  void Write(const LogLine& line) override;
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

// Collects lines for tests; installs itself for its lifetime.
class LogCapture : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
    std::string object;
  };
  LogCapture();
  ~LogCapture() override;
  void Write(const LogLine& line) override;
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  int CountLevel(LogLevel level) const;
  bool ContainsError(std::string_view fragment) const;
  void Clear() { entries_.clear(); }
  // Room for `more` lines beyond those held, so that keeping them allocates nothing.
  void Reserve(size_t more) { entries_.reserve(entries_.size() + more); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace eng
