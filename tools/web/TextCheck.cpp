// What text layout gets from ICU for texts the game shows: the visual runs of
// mixed right-to-left text, the line-break opportunities of CJK and other
// scripts, and letter case under a culture. The browser build ships filtered
// ICU data; make test-web runs this under node with that data and natively
// with the desktop's full data, and compares the two outputs.
//   nl_text_check            the ICU data built into the library
//   nl_text_check ASSETS     the data file in ASSETS/icu, as the browser build does
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/IcuData.h"

namespace {

int g_failures = 0;

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

bool Ok(UErrorCode status, const char* what) {
  if (U_SUCCESS(status)) return true;
  std::printf("error %s: %s\n", what, u_errorName(status));
  ++g_failures;
  return false;
}

void Bidi(const char* text, UBiDiLevel base) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  ubidi_setPara(bidi, u.getBuffer(), u.length(), base, nullptr, &status);
  std::string runs;
  int32_t count = Ok(status, "bidi") ? ubidi_countRuns(bidi, &status) : 0;
  for (int32_t r = 0; r < count; ++r) {
    int32_t start = 0, length = 0;
    UBiDiDirection direction = ubidi_getVisualRun(bidi, r, &start, &length);
    runs += (direction == UBIDI_RTL ? " R" : " L") + std::to_string(start) + "+" + std::to_string(length);
  }
  UChar visual[256];
  int32_t n = ubidi_writeReordered(bidi, visual, 256, UBIDI_DO_MIRRORING, &status);
  Ok(status, "bidi reorder");
  std::printf("bidi %s |%s| ->%s |%s|\n", base ? "rtl" : "ltr", text, runs.c_str(),
              Utf8(icu::UnicodeString(visual, n)).c_str());
  ubidi_close(bidi);
}

void Lines(const char* locale, const char* text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> lines(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
  if (!Ok(status, "line breaks")) return;
  lines->setText(u);
  std::string pieces;
  for (int32_t start = lines->first(), end = lines->next(); end != icu::BreakIterator::DONE; start = end, end = lines->next())
    pieces += "[" + Utf8(u.tempSubString(start, end - start)) + "]";
  std::printf("lines %s %s\n", locale, pieces.c_str());
}

void Case(const char* locale, const char* text) {
  icu::Locale culture(locale);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString upper = u, lower = u, title = u;
  upper.toUpper(culture);
  lower.toLower(culture);
  title.toTitle(nullptr, culture);  // words found by the word break rules
  std::printf("case %s |%s| upper |%s| lower |%s| title |%s|\n", locale, text, Utf8(upper).c_str(),
              Utf8(lower).c_str(), Utf8(title).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const auto file = std::filesystem::path(argv[1]) / "icu" / eng::IcuData::FileName();
    if (!std::filesystem::exists(file) || !eng::IcuData::UseAssetCopy(argv[1])) {
      std::printf("error: no usable ICU data at %s\n", file.string().c_str());
      return 1;
    }
  }
  Bidi("Nine Lives: \xd8\xa7\xd9\x84\xd9\x82\xd8\xb7\xd8\xa9 \xd8\xaa\xd8\xac\xd8\xb1\xd9\x8a 9 (OK)", 0);
  Bidi("\xd8\xa3\xd9\x81\xd8\xb6\xd9\x84 \xd9\x86\xd8\xaa\xd9\x8a\xd8\xac\xd8\xa9: 1,234.50 \xd9\x85", 1);
  Bidi("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d [Play] \xd7\xa2\xd7\x95\xd7\x93", 1);
  Lines("ja", "\xe3\x83\x8d\xe3\x82\xb3\xe3\x81\x8c\xe8\xb5\xb0\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x99\xe3\x80\x82\xe3\x82\xb4\xe3\x83\x9f\xe7\xae\xb1\xe3\x82\x92\xe9\xa3\x9b\xe3\x81\xb3\xe8\xb6\x8a\xe3\x81\x88\xe3\x82\x88\xe3\x81\x86\xef\xbc\x81");
  Lines("zh", "\xe7\x8c\xab\xe5\x9c\xa8\xe8\xa1\x97\xe4\xb8\x8a\xe5\xa5\x94\xe8\xb7\x91\xef\xbc\x8c\xe8\xb7\xb3\xe8\xbf\x87\xe5\x9e\x83\xe5\x9c\xbe\xe6\xa1\xb6\xe3\x80\x82");
  Lines("ko", "\xea\xb3\xa0\xec\x96\x91\xec\x9d\xb4\xea\xb0\x80 \xea\xb1\xb0\xeb\xa6\xac\xeb\xa5\xbc \xeb\x8b\xac\xeb\xa6\xbd\xeb\x8b\x88\xeb\x8b\xa4.");
  Lines("en", "Jump over the trash cans, raise the right shield in time!");
  Lines("ar", "\xd8\xa7\xd9\x82\xd9\x81\xd8\xb2 \xd9\x81\xd9\x88\xd9\x82 \xd8\xb5\xd9\x86\xd8\xa7\xd8\xaf\xd9\x8a\xd9\x82 \xd8\xa7\xd9\x84\xd9\x82\xd9\x85\xd8\xa7\xd9\x85\xd8\xa9");
  Case("tr", "istanbul \xc4\xb0zmir");
  Case("de", "stra\xc3\x9f" "e der katzen");
  Case("en", "nine lives: the cat's street");
  Case("nl", "ijsselmeer");
  return g_failures == 0 ? 0 : 1;
}
