#pragma once
// The menus' and the HUD's texts that code composes: the social localizer's
// text for a key, or the given English when no localizer is live or it lacks
// the key (a scene run on its own).
#include <string>
#include <string_view>

namespace game {

std::string MenuText(const std::string& key, std::string_view fallback);
// `text` with its "{n}" replaced by `value`.
std::string FillIn(std::string text, std::string_view placeholder, std::string_view value);

}  // namespace game
