/*
 * Parses JSON text with comments allowed and turns each failure into one message with file, line
 * and column. ParseJsonFile checks the size, then scans the bracket depth with TooDeepAt, and only
 * then runs the library's parser, which feeds DomBuilder. The builder passes the values on to the
 * library's own tree builder and records the failure for the final message. JsonFloat and JsonInt
 * then read single numbers out of the tree, refusing those that do not fit.
 */
#include "platform/assets/JsonFile.h"

#include <cmath>
#include <limits>

namespace eng {

using nlohmann::json;

namespace {

// The parser's own message without its "[json.exception.x.n] " prefix.
std::string LibraryMessage(const std::exception& e) {
  // "[json.exception.parse_error.101] parse error at ..." becomes "parse error at ..."; a message
  // without "] " is kept whole.
  std::string what = e.what();
  size_t end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// The offset of the first bracket deeper than kMaxJsonDepth, or npos. Strings
// and comments are skipped; malformed text is left to the parser to report.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Brackets inside a string do not count. The character after a backslash is skipped, so an
      // escaped quote does not end the string early.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t close = text.find("*/", i + 2);
      if (close == std::string_view::npos) return std::string_view::npos;
      // Lands on the closing slash; the loop's own step then moves past it.
      i = close + 1;
    } else if (c == '[' || c == '{') {
      // With a limit of 256, the 256th open bracket passes and the 257th is reported.
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// Builds the tree as the library does, but keeps the place and message of the
// first failure of any kind instead of throwing it.
class DomBuilder : public nlohmann::json_sax<json> {
 public:
  explicit DomBuilder(json& out) : dom_(out, /*allow_exceptions=*/false) {}
  bool null() override { return dom_.null(); }
  bool boolean(bool v) override { return dom_.boolean(v); }
  bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
  bool string(string_t& v) override { return dom_.string(v); }
  bool binary(binary_t& v) override { return dom_.binary(v); }
  bool start_object(std::size_t n) override { return dom_.start_object(n); }
  bool key(string_t& v) override { return dom_.key(v); }
  bool end_object() override { return dom_.end_object(); }
  bool start_array(std::size_t n) override { return dom_.start_array(n); }
  bool end_array() override { return dom_.end_array(); }
  // Returning false stops the parse, so the first failure is the one kept. The exception is
  // recorded and not passed to dom_. Syntax errors carry their place in the message; others, such
  // as a number out of range, do not, so the flag tells ParseJsonFile whether to add it.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    failed = true;
    offset = position;
    message = LibraryMessage(e);
    isSyntax = dynamic_cast<const json::parse_error*>(&e) != nullptr;
    return false;
  }

  bool failed = false, isSyntax = false;
  size_t offset = 0;
  std::string message;

 private:
  // Writes into the json given to the constructor, which must outlive this builder.
  nlohmann::detail::json_sax_dom_parser<json> dom_;
};

}  // namespace

std::string JsonPlace(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') { ++line; lineStart = i + 1; }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

bool ParseJsonFile(std::string_view text, const std::string& file, json& out, std::string& error) {
  // Checked first, so that an oversized text is neither scanned nor parsed.
  if (text.size() > kMaxJsonBytes) {
    error = file + ": parse error at line 1, column 1: the file is larger than " +
            std::to_string(kMaxJsonBytes >> 20) + " MiB";
    return false;
  }
  if (size_t deep = TooDeepAt(text); deep != std::string_view::npos) {
    error = file + ": parse error at " + JsonPlace(text, deep) + ": brackets nested deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  // Parsed into a local, so that out keeps its old value on failure.
  json doc;
  DomBuilder builder(doc);
  try {
    // Strict mode refuses anything but comments and white space after the value. The result is
    // read from builder.failed, not from the return value.
    json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, /*strict=*/true,
                    /*ignore_comments=*/true);
  } catch (const std::exception& e) {
    // The parser reports through the builder; anything else still gets a place.
    if (!builder.failed) {
      builder.failed = true;
      builder.offset = text.size();
      builder.message = LibraryMessage(e);
    }
  }
  if (builder.failed) {
    // A syntax error's message already says "parse error at line L, column C: ...".
    error = file + ": " +
            (builder.isSyntax ? builder.message
                              : "parse error at " + JsonPlace(text, builder.offset) + ": " + builder.message);
    return false;
  }
  out = std::move(doc);
  return true;
}

bool JsonFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Checked before the cast, as converting a double beyond float range is undefined: 1e39 is
  // refused. Lost precision is accepted, and a tiny value may become 0. On false, out is
  // untouched.
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

bool JsonInt(const json& j, int& out) {
  if (j.is_number_integer()) {
    // is_number_integer is true for unsigned values too, so they are split off first. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<int>::max())) return false;
      out = int(u);
      return true;
    }
    const auto i = j.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = int(i);
    return true;
  }
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // A float must have no fraction: 3.0 and 1e3 give 3 and 1000, 3.5 is refused. The range is
  // tested before the cast, which is undefined for values an int cannot hold.
  if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<int>::min()) ||
      d > double(std::numeric_limits<int>::max()))
    return false;
  out = int(d);
  return true;
}

}  // namespace eng
