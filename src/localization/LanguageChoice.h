#pragma once
// The player's choice of language (a settings screen): every language the
// menus ship, each by its own name, the device's first. A choice stands in for
// the device's language at once (both localizers reload and every translated
// label on screen takes the new text in the same frame) and is stored under
// "language" (a language name; none: the device decides). --lang wins over it.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LanguageChoice {
 public:
  // The language names to choose from: the device's first, then the others. A
  // language the menus do not ship counts as English, which they show for it.
  static std::vector<std::string> Choices();
  // A language's name in itself ("Deutsch", "日本語").
  static std::string OwnName(std::string_view language);
  // The language in use now (a language name).
  static std::string Current();
  // The language of the device itself, whatever was chosen.
  static std::string DeviceLanguage();

  // Makes a language the one in use, stored; the device's own language clears the choice.
  static void Choose(const std::string& language);
  // The stored choice, at start (not when --lang named one); an unknown stored
  // name is forgotten with one warning.
  static void ApplyStored();
};

}  // namespace game
