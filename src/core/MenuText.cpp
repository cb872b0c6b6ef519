/*
 * Looks up menu texts by key, with a fallback, and fills the placeholders in them.
 */
#include "core/MenuText.h"

#include "localization/LanguageManagerSocial.h"

namespace game {

std::string MenuText(const std::string& key, std::string_view fallback) {
  auto* social = OrvaneSocial::LanguageManagerSocial::Instance().Get();
  if (!social || !social->Fields().contains(key)) return std::string(fallback);
  return social->Get(key);
}

// Only the first match is replaced; a text without the placeholder comes back unchanged.
std::string FillIn(std::string text, std::string_view placeholder, std::string_view value) {
  if (size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace game
