/*
 * Writes trace records and log lines as JSON, one object per line, to a file. Both Record and
 * Write build their text in the shared line_, from Begin through the added fields to End, which
 * writes it in one call. The first failure is kept in error_ and later records are still tried, so
 * the caller learns of it from Close or Error.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/base/NumberText.h"
#include "platform/time/Clock.h"

namespace app {

namespace {

void AppendEscaped(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    // As a signed char, a byte from 0x80 up would be negative and pass for a control character;
    // unsigned, the bytes of UTF-8 text go out unchanged.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

}  // namespace

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Open(const std::string& path, std::string& error) {
  // Opening again ends the trace before; its error is cleared only once the new file is open.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the trace file '" + path + "': " + std::strerror(errno);
    return false;
  }
  path_ = path;
  error_.clear();
  // Clearing the line keeps its memory, so records that fit allocate nothing for it.
  line_.reserve(256);
  eng::Trace::SetSink(this);
  eng::Log::AddSink(this);
  return true;
}

bool TraceWriter::Close() {
  if (!file_) return error_.empty();
  // Another sink may have been installed since Open, and that one has to stay.
  if (eng::Trace::Sink() == this) eng::Trace::SetSink(nullptr);
  eng::Log::RemoveSink(this);
  Check(std::fflush(file_) == 0, "flush");
  Check(std::fclose(file_) == 0, "close");
  file_ = nullptr;
  return error_.empty();
}

void TraceWriter::Flush() {
  if (file_) Check(std::fflush(file_) == 0, "flush");
}

// Keeps the first failure; errno still holds its reason.
void TraceWriter::Check(bool ok, const char* what) {
  if (ok || !error_.empty()) return;
  error_ = std::string("cannot ") + what + " the trace file '" + path_ + "': " + std::strerror(errno) +
           "; the trace is incomplete";
}

void TraceWriter::AddNumber(double value) {
  // JSON has no NaN or infinity, so these become null.
  if (!std::isfinite(value)) {
    line_ += "null";
    return;
  }
  char buf[eng::kShortestLength];
  line_.append(buf, eng::WriteShortest(value, buf));
}

void TraceWriter::Begin(std::string_view kind) {
  line_.clear();
  line_ += "{\"frame\":";
  line_ += std::to_string(frame_);
  line_ += ",\"time\":";
  AddNumber(clock_ ? clock_->Now() : 0.0);
  AddString("kind", kind);
}

void TraceWriter::AddString(std::string_view name, std::string_view value) {
  line_ += ',';
  AppendEscaped(line_, name);
  line_ += ':';
  AppendEscaped(line_, value);
}

void TraceWriter::End() {
  line_ += "}\n";
  // Uses file_ unchecked: Record and Write return early without a file.
  Check(std::fwrite(line_.data(), 1, line_.size(), file_) == line_.size(), "write");
}

void TraceWriter::Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) {
  if (!file_) return;
  Begin(kind);
  for (const eng::TraceField& f : fields) {
    if (const auto* s = std::get_if<std::string_view>(&f.value)) {
      AddString(f.name, *s);
      continue;
    }
    line_ += ',';
    AppendEscaped(line_, f.name);
    line_ += ':';
    // A string was handled above, so what is neither an integer nor a double is read as a bool.
    if (const auto* i = std::get_if<int64_t>(&f.value)) line_ += std::to_string(*i);
    else if (const auto* d = std::get_if<double>(&f.value)) AddNumber(*d);
    else line_ += std::get<bool>(f.value) ? "true" : "false";
  }
  End();
}

void TraceWriter::Write(const eng::LogLine& line) {
  if (!file_) return;
  Begin("log");
  AddString("level", eng::LogLevelName(line.level));
  AddString("text", line.text);
  if (!line.object.empty()) AddString("object", line.object);
  End();
}

}  // namespace app
