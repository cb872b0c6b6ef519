#pragma once
// Letter case under a culture (an ICU locale id such as "tr_TR" or "de"), so
// that Turkish dotted and dotless i, German sharp s and Greek final sigma
// come out right. Texts are UTF-8.
#include <string>
#include <string_view>

namespace eng {

std::string ToUpperCase(std::string_view text, std::string_view culture);
std::string ToLowerCase(std::string_view text, std::string_view culture);
// The first letter of each word in upper case and the others in lower case;
// a word written wholly in capitals (an acronym) stays as it is.
std::string ToTitleCase(std::string_view text, std::string_view culture);
// The first character (a whole code point) in upper case by the culture's
// mapping, which may give more than one character; the rest as it is.
std::string ToSentenceCase(std::string_view text, std::string_view culture);

}  // namespace eng
