#pragma once
// Fonts for particular consent languages: a font (asset path) and the
// languages that use it. Apart from the social localizer's, which names
// languages as text.
#include <string>
#include <vector>

#include "localization/FontCategoryCodec.h"
#include "platform/device/DeviceLanguage.h"

namespace GDPR::Localization {

struct FontCategory {
  std::string font;
  std::vector<eng::DeviceLanguage> languages;
};

}  // namespace GDPR::Localization

namespace eng {
template <> struct FieldCodec<GDPR::Localization::FontCategory>
    : game::FontCategoryCodec<GDPR::Localization::FontCategory> {};
}  // namespace eng
