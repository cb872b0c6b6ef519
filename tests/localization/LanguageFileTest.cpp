// The language-file format: what a line adds, and the files refused or cut
// short, with the file and the line named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LanguageFile.h"
#include "platform/base/Log.h"
#include "platform/ui/TextLimits.h"

namespace {

using game::LanguageFile;
using game::LanguageTable;

// Feeds text straight to the language-file reader and checks the table it fills. This helper gives
// each text a fresh table and lets exceptions through; the tests for failures call the reader
// themselves, because they look at the table after the throw. A repeated key stops the read and
// keeps the entries before it, while bad bytes or too large a file leave the table empty. A text
// that is too long is only cut, with a warning.
LanguageTable Read(const std::string& text) {
  LanguageTable fields;
  LanguageFile::Read(text, "test.txt", fields);
  return fields;
}

TEST(LanguageFileTest, LinesAddWhatTheFormatSays) {
  struct Case {
    const char* what;
    std::string text;
    LanguageTable expected;
  };
  // In these literals "\\n" is a backslash and an n, which the reader turns into a line break
  // inside the text, while "\n" is a real line end that closes the entry.
  const std::vector<Case> cases = {
      {"text keeps later equals signs", "a=b=c\n", {{"a", "b=c"}}},
      {"nothing is trimmed", " key = text \n", {{" key ", " text "}}},
      {"# only in the first column", "#a=b\n #c=d\n", {{" #c", "d"}}},
      {"empty lines and lines without = add nothing", "\n\nno equals here\nx=1", {{"x", "1"}}},
      {"a line beginning with = gives the empty key", "=empty\n", {{"", "empty"}}},
      {"backslash n breaks the line, other escapes stay", "a=one\\ntwo\\t\\\\x\n", {{"a", "one\ntwo\\t\\\\x"}}},
      {"CRLF breaks like LF", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
      {"a lone CR stays in its line", "a=1\rb=2\n", {{"a", "1\rb=2"}}},
      {"a CR at the very end stays", "a=1\r", {{"a", "1\r"}}},
      {"keys are case-sensitive", "A=1\na=2\n", {{"A", "1"}, {"a", "2"}}},
      {"a leading byte-order mark is dropped", "\xEF\xBB\xBFtitle=Hi\n", {{"title", "Hi"}}},
      {"a mark elsewhere is text", "a=\xEF\xBB\xBFx\n", {{"a", "\xEF\xBB\xBFx"}}},
      {"an empty file adds nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.expected) << c.what;
  // The same lines with either ending give the same table, here a and b only.
  EXPECT_EQ(Read("a=1\r\nb=x=y\r\n\r\n#c=3\r\n"), Read("a=1\nb=x=y\n\n#c=3\n"));
}

TEST(LanguageFileTest, ARepeatedKeyStopsTheReadAndKeepsWhatCameBefore) {
  LanguageTable fields;
  try {
    LanguageFile::Read("one=1\ntwo=2\n# note\nthree=3\none=again\nlate=never\n", "values_fr", fields);
    FAIL() << "no error";
  } catch (const game::DuplicateLanguageKey& e) {
    EXPECT_EQ(e.Key(), "one");
    EXPECT_EQ(e.Line(), 5);
    EXPECT_EQ(std::string(e.what()),
              "values_fr: line 5: the key \"one\" was already given on line 1; the lines from here on are not read");
  }
  // The first value of "one" survives, and "late", which follows the repeat, is not read.
  EXPECT_EQ(fields, (LanguageTable{{"one", "1"}, {"two", "2"}, {"three", "3"}}));
}

TEST(LanguageFileTest, BadBytesRefuseTheWholeFileNamingTheLine) {
  struct Case {
    const char* what;
    std::string text;
    int line, column;
  };
  // Lines and columns count from 1: in "a=Tsch\xFC" six characters come first, so the column is 7.
  // The texts with a NUL give their length, as the string would otherwise end there. The literal
  // after the byte-order mark is split because the a would be read as one more hex digit.
  const std::vector<Case> cases = {
      {"a stray continuation byte", "a=1\nb=\x80\n", 2, 3},
      {"a Latin-1 letter", "a=Tsch\xFC\xDF\n", 1, 7},
      {"a sequence cut short", "a=1\nb=2\nc=\xE2\x82", 3, 3},
      {"an overlong form", "a=\xC0\xAF\n", 1, 3},
      {"a surrogate", "a=\xED\xA0\x80\n", 1, 3},
      {"past U+10FFFF", "a=\xF4\x90\x80\x80\n", 1, 3},
      {"a NUL byte", std::string("a=1\nb=x\0y\n", 10), 2, 4},
      {"a NUL after a BOM, counted without it", std::string("\xEF\xBB\xBF" "a=\0", 6), 1, 3},
  };
  for (const Case& c : cases) {
    LanguageTable fields;
    try {
      LanguageFile::Read(c.text, "values_de", fields);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const game::UnreadableLanguageFile& e) {
      EXPECT_EQ(e.File(), "values_de") << c.what;
      EXPECT_EQ(e.Line(), c.line) << c.what;
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line) + ": column " + std::to_string(c.column)),
                std::string::npos)
          << c.what << ": " << e.what();
    }
    // Holds even where good lines come first, such as "a=1": nothing is added from a refused file.
    EXPECT_TRUE(fields.empty()) << c.what;
  }
  // Every script we ship is well-formed.
  EXPECT_EQ(Read("k=Straße Привет 你好 안녕 مرحبا 🐈\n").at("k"), "Straße Привет 你好 안녕 مرحبا 🐈");
}

// A file is bounded like the JSON files, and a text like what a label shows:
// a line of a hundred thousand characters is cut, with file, line and key named.
TEST(LanguageFileTest, AFileAndATextAreBounded) {
  LanguageTable fields;
  try {
    // 1 MiB is 1048576 bytes, and the "a=" in front makes it 1048578.
    LanguageFile::Read("a=" + std::string(LanguageFile::kMaxBytes, 'x'), "values_de", fields);
    ADD_FAILURE() << "no error";
  } catch (const game::UnreadableLanguageFile& e) {
    EXPECT_NE(std::string(e.what()).find("values_de: line 1: the file has 1048578 bytes, more than the 1 MiB"),
              std::string::npos)
        << e.what();
  }
  EXPECT_TRUE(fields.empty());

  eng::LogCapture log;
  std::string cat;
  for (int i = 0; i < 50000; ++i) cat += "ñ\\n";  // a two-byte letter and a line break, 100 000 characters
  // The long text takes four bytes a round, 200 000 in all, so the file stays under its own limit
  // and only the text is cut.
  LanguageFile::Read("short=fine\nlong=" + cat + "\n", "values_es", fields);
  EXPECT_EQ(fields.at("short"), "fine");
  const std::string& cut = fields.at("long");
  // The ellipsis counts towards the limit: 999 characters of the text and the ellipsis make 1000.
  EXPECT_EQ(eng::CodePointCount(cut), eng::kMaxLabelCharacters);
  // The ellipsis is one character but three bytes in UTF-8.
  EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
  // Six bytes are two letters of two bytes and two line breaks, so the escapes were already
  // replaced in the text that was cut.
  EXPECT_EQ(cut.substr(0, 6), "ñ\nñ\n");
  ASSERT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
  EXPECT_EQ(log.Entries()[0].text,
            "values_es: line 2: the text of \"long\" has 100000 characters; it is cut to 1000 with an ellipsis");
}

}  // namespace
