#pragma once
// Fonts for particular consent languages: a font (asset path) and the
// languages that use it. Apart from the social localizer's, which names
// languages as text.
#include <string>
#include <vector>

#include "platform/device/DeviceLanguage.h"
#include "platform/scene/FieldCodec.h"

namespace GDPR::Localization {

struct FontCategory {
  std::string font;
  std::vector<eng::DeviceLanguage> languages;
};

}  // namespace GDPR::Localization

namespace eng {
// {"font": "fonts/NanumGothicBold", "languages": ["Korean"]}
template <> struct FieldCodec<GDPR::Localization::FontCategory> {
  using Category = GDPR::Localization::FontCategory;
  static const char* TypeName() { return "a font category {\"font\": path, \"languages\": [DeviceLanguage names]}"; }
  static bool Read(Category& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    if (!j.is_object()) {
      err = std::string("expected ") + TypeName();
      return false;
    }
    Category out;
    if (auto font = j.find("font"); font != j.end() && !FieldCodec<std::string>::Read(out.font, *font, ctx, err)) {
      err = "font: " + err;
      return false;
    }
    if (auto languages = j.find("languages");
        languages != j.end() && !FieldCodec<std::vector<DeviceLanguage>>::Read(out.languages, *languages, ctx, err)) {
      err = "languages: " + err;
      return false;
    }
    v = std::move(out);
    return true;
  }
  static nlohmann::json Describe(const Category& v) {
    nlohmann::json languages = nlohmann::json::array();
    for (DeviceLanguage l : v.languages) languages.push_back(int(l));
    return {{"font", v.font}, {"languages", languages}};
  }
  static void Copy(Category& d, const Category& s, const CloneMap&) { d = s; }
};
}  // namespace eng
