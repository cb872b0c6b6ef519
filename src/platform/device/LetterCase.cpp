/*
 * Changes letter case with ICU under a given culture. Each function converts the UTF-8 text to
 * ICU's UTF-16 string, applies the locale's mapping and converts back, so the result may differ in
 * length from the input. Bytes that are not valid UTF-8 come back as replacement characters
 * wherever the text goes through this conversion.
 */
#include "platform/device/LetterCase.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace eng {

namespace {

// The copy into a std::string supplies the terminating zero that icu::Locale needs and a
// string_view does not promise.
icu::Locale LocaleOf(std::string_view culture) { return icu::Locale(std::string(culture).c_str()); }

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// True when the word has letters and none of them is lower case.
bool WhollyCapitals(const icu::UnicodeString& word) {
  bool anyLetter = false;
  for (int32_t i = 0; i < word.length();) {
    UChar32 c = word.char32At(i);
    if (u_isalpha(c)) {
      anyLetter = true;
      if (u_isULowercase(c) || u_istitle(c)) return false;
    }
    // Steps by whole code points: a character outside the basic plane takes two UTF-16 units, and
    // stepping by one would read half of it.
    i += U16_LENGTH(c);
  }
  return anyLetter;
}

}  // namespace

std::string ToUpperCase(std::string_view text, std::string_view culture) {
  return ToUtf8(FromUtf8(text).toUpper(LocaleOf(culture)));
}

std::string ToLowerCase(std::string_view text, std::string_view culture) {
  return ToUtf8(FromUtf8(text).toLower(LocaleOf(culture)));
}

// Cuts the text at ICU's word boundaries and titles each piece by itself, so that capitals can be
// spared: "NASA launch" gives "NASA", " " and "launch", and becomes "NASA Launch". Spaces and
// punctuation are pieces too, so appending them all rebuilds the full text.
std::string ToTitleCase(std::string_view text, std::string_view culture) {
  icu::Locale locale = LocaleOf(culture);
  icu::UnicodeString source = FromUtf8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(locale, status));
  // Without a word iterator the whole text is titled at once, and then capitals are not spared:
  // "NASA" becomes "Nasa".
  if (U_FAILURE(status) || !words) return ToUtf8(source.toTitle(nullptr, locale));
  // The iterator reads `source` in place, so `source` must stay alive and unchanged during the
  // loop; each word is a copy.
  words->setText(source);
  icu::UnicodeString out;
  int32_t start = words->first();
  for (int32_t end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
    icu::UnicodeString word(source, start, end - start);
    if (!WhollyCapitals(word)) word.toTitle(nullptr, locale);
    out.append(word);
  }
  return ToUtf8(out);
}

std::string ToSentenceCase(std::string_view text, std::string_view culture) {
  icu::UnicodeString source = FromUtf8(text);
  if (source.isEmpty()) return std::string(text);
  // Either 1 or 2 UTF-16 units, so that a surrogate pair is not split.
  int32_t first = U16_LENGTH(source.char32At(0));
  icu::UnicodeString head(source, 0, first);
  head.toUpper(LocaleOf(culture));
  return ToUtf8(head.append(source, first, source.length() - first));
}

}  // namespace eng
