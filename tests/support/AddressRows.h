#pragma once
// Addresses as they are asked for and as the platform's openers must get them:
// what no URL holds percent-encoded, the rest as it is. Both openers (the
// desktop's and the phone's) are tested on these rows.
#include <string>
#include <vector>

namespace testing_support {

struct AddressRow {
  std::string asked;
  std::string opened;
};

inline const std::vector<AddressRow>& AddressRows() {
  static const std::vector<AddressRow> rows = {
      {"https://example.com/game?id=7&lang=de#top", "https://example.com/game?id=7&lang=de#top"},
      {"mailto:support@example.com?subject=Nine%20Lives%20(Linux)", "mailto:support@example.com?subject=Nine%20Lives%20(Linux)"},
      // A quote, a backtick, $() and a space in the support address.
      {"mailto:\"sup`port$(id)\" x@example.com", "mailto:%22sup%60port$(id)%22%20x@example.com"},
      {"https://example.com/a b<c>{d}|\\^\"", "https://example.com/a%20b%3Cc%3E%7Bd%7D%7C%5C%5E%22"},
      {"https://example.com/\x01\n\t\x7f", "https://example.com/%01%0A%09%7F"},
      {"https://ex\xc3\xa4mple.com/", "https://ex%C3%A4mple.com/"},
      {"https://example.com/100%/%41%4", "https://example.com/100%25/%41%254"},
      {"appstream:org.ninelives.NineLives", "appstream:org.ninelives.NineLives"},
      {"file:///usr/share/doc/nine lives/privacy'policy.html", "file:///usr/share/doc/nine%20lives/privacy'policy.html"},
  };
  return rows;
}

}  // namespace testing_support
