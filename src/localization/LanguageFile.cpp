/*
 * Checks language-file text and splits it into keys and texts. Read tests the size, drops the
 * byte-order mark and runs FindUnreadable over the rest before it adds an entry, so a refused file
 * leaves the table as it was. A repeated key is found during the split, when earlier entries are
 * already in. Both localizers also call FindUnreadable beforehand, so that they can turn to
 * another file where Read would throw.
 */
#include "localization/LanguageFile.h"

#include <cstdio>

#include "platform/base/Log.h"
#include "platform/ui/TextLimits.h"

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Hex(unsigned char byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", byte);
  return buffer;
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 (overlong forms,
// surrogates and values past U+10FFFF are not UTF-8).
size_t SequenceLength(std::string_view text, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = at(i);
  if (c < 0x80) return 1;
  // The first byte gives the length: 0xC3 starts two bytes, 0xE2 three. 0x80 to 0xBF cannot start
  // a sequence, 0xC0 and 0xC1 would start overlong forms, and 0xF5 and up would pass U+10FFFF;
  // these give 0.
  size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  // A sequence cut off by the end of the text is malformed as well, and this test keeps the reads
  // below inside the text.
  if (length == 0 || i + length > text.size()) return 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // Four first bytes narrow the second: after 0xE0 and 0xF0 lower values would be overlong, after
  // 0xED higher ones are surrogates (ED A0 80 would be U+D800), and after 0xF4 higher ones pass
  // U+10FFFF.
  if (c == 0xE0) lo = 0xA0;
  if (c == 0xED) hi = 0x9F;
  if (c == 0xF0) lo = 0x90;
  if (c == 0xF4) hi = 0x8F;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash does not escape another one: two backslashes and an n give one backslash and a
    // line break. A backslash at the very end stays as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// The base class is built before the members, so the message is put together while file still
// holds the name; only afterwards is it moved into file_. DuplicateLanguageKey relies on the same
// order for key.
LanguageFileError::LanguageFileError(std::string file, int line, const std::string& what)
    : std::runtime_error(file + ": line " + std::to_string(line) + ": " + what), file_(std::move(file)), line_(line) {}

DuplicateLanguageKey::DuplicateLanguageKey(std::string file, int line, std::string key, int firstLine)
    : LanguageFileError(std::move(file), line,
                        "the key \"" + key + "\" was already given on line " + std::to_string(firstLine) +
                            "; the lines from here on are not read"),
      key_(std::move(key)) {}

int LanguageFile::FindUnreadable(std::string_view text, int& column, std::string& reason) {
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      lineStart = ++i;
      continue;
    }
    // NUL is tested apart because SequenceLength accepts it as a one-byte character.
    size_t length = c == 0 ? 0 : SequenceLength(text, i);
    if (length == 0) {
      // Columns count bytes, not characters: in "é=" followed by a bad byte, é takes two, so the
      // bad byte is at column 4.
      column = int(i - lineStart) + 1;
      reason = c == 0 ? "a NUL byte" : "the byte " + Hex(c) + ", which is not UTF-8 here";
      return line;
    }
    i += length;
  }
  return 0;
}

void LanguageFile::Read(std::string_view text, const std::string& file, LanguageTable& fields) {
  if (text.size() > kMaxBytes)
    throw UnreadableLanguageFile(file, 1, "the file has " + std::to_string(text.size()) + " bytes, more than the " +
                                              std::to_string(kMaxBytes >> 20) + " MiB a language file may; the file "
                                              "is not read");
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int column = 0;
  std::string reason;
  if (int bad = FindUnreadable(text, column, reason))
    throw UnreadableLanguageFile(file, bad,
                                 "column " + std::to_string(column) + ": " + reason + "; the file is not read");

  // The views point into text, which outlives this map. It holds the keys of this file alone, so a
  // key that was in fields before the call is no duplicate.
  std::unordered_map<std::string_view, int> firstLines;
  int lineNumber = 0;
  // "<=" gives text that ends in "\n" one last empty line, which is skipped below; without a final
  // "\n", end + 1 passes the size and ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r' && end < text.size()) line.remove_suffix(1);  // "\r\n" is one break
    // Moved on before the skip below, so comments and empty lines advance the loop and count in
    // lineNumber.
    start = end + 1;
    ++lineNumber;

    // The first "=" splits, so "a=b=c" gives the key "a" and the text "b=c".
    size_t equals = line.find('=');
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    auto [first, fresh] = firstLines.emplace(key, lineNumber);
    if (!fresh) throw DuplicateLanguageKey(file, lineNumber, std::string(key), first->second);
    std::string shown = Unescape(line.substr(equals + 1));
    // No label shows more: a longer text is cut here, once, with its file and key named.
    std::string cut;
    if (eng::CutText(shown, eng::kMaxLabelCharacters, cut)) {
      eng::Log::Warning(file + ": line " + std::to_string(lineNumber) + ": the text of \"" + std::string(key) +
                        "\" has " + std::to_string(eng::CodePointCount(shown)) + " characters; it is cut to " +
                        std::to_string(eng::kMaxLabelCharacters) + " with an ellipsis");
      shown = std::move(cut);
    }
    // emplace does not replace an entry that was in the table before the call; both localizers
    // clear theirs first.
    fields.emplace(std::string(key), std::move(shown));
  }
}

}  // namespace game
