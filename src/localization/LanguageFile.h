#pragma once
// The language-file format shared by both localizers: UTF-8 text, one entry a
// line, key and text split at the first "=".
//
//   # a comment: "#" in the very first column only
//   pause.title=PAUSED
//   rate.question=Would you rate it?\nIt takes a moment.
//
// Lines end at "\r\n" or "\n"; a lone "\r" stays in its line. A line is an
// entry when it holds a "=" and does not begin with "#"; anything else is
// skipped. Nothing is trimmed: spaces around "=" belong to the key or the
// text, and the key may be empty. In the text "\n" (backslash, n) becomes a
// line break; no other escape exists. Keys are case-sensitive and added in
// file order.
//
// A leading byte-order mark is dropped (it would otherwise start the first
// key). A file that is not UTF-8, holds a NUL byte or is larger than kMaxBytes
// is refused whole before anything is added. A text longer than a label shows
// (platform/ui/TextLimits.h) is cut to it with an ellipsis and a warning naming
// the file, the line and the key. A key met a second time stops the read at that line: the
// entries before it stay, the rest of the file is not read.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

using LanguageTable = std::unordered_map<std::string, std::string>;

// A language file that could not be read as a whole; names the file and the line.
class LanguageFileError : public std::runtime_error {
 public:
  LanguageFileError(std::string file, int line, const std::string& what);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// Invalid UTF-8 or a NUL byte: nothing of the file was added.
class UnreadableLanguageFile : public LanguageFileError {
 public:
  using LanguageFileError::LanguageFileError;
};

// A key the file already gave; the entries before its line were added.
class DuplicateLanguageKey : public LanguageFileError {
 public:
  DuplicateLanguageKey(std::string file, int line, std::string key, int firstLine);
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

class LanguageFile {
 public:
  static constexpr size_t kMaxBytes = size_t(1) << 20;
  // Adds the entries of text (read from file, named in errors) to fields.
  // Throws UnreadableLanguageFile or DuplicateLanguageKey as described above.
  static void Read(std::string_view text, const std::string& file, LanguageTable& fields);
  // The line (1-based) and column of the first byte that is not UTF-8 or is
  // NUL; 0 when the whole text is fine. reason says what was found.
  static int FindUnreadable(std::string_view text, int& column, std::string& reason);
};

}  // namespace game
