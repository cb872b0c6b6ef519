#pragma once
// Scene data of a font category, shared by the two localizers' records:
//   {"font": "fonts/NanumGothicBold", "languages": ["Korean"]}
// The languages are names: as text for the social localizer, DeviceLanguage
// members for the consent localizer.
#include <string>

#include "platform/scene/FieldCodec.h"

namespace game {

template <class Category>
struct FontCategoryCodec {
  using Languages = decltype(Category::languages);
  static const char* TypeName() { return "a font category {\"font\": path, \"languages\": [language names]}"; }
  static bool Read(Category& v, const nlohmann::json& j, eng::FieldContext& ctx, std::string& err) {
    if (!j.is_object()) {
      err = std::string("expected ") + TypeName();
      return false;
    }
    Category out;
    if (auto font = j.find("font");
        font != j.end() && !eng::FieldCodec<std::string>::Read(out.font, *font, ctx, err)) {
      err = "font: " + err;
      return false;
    }
    if (auto languages = j.find("languages");
        languages != j.end() && !eng::FieldCodec<Languages>::Read(out.languages, *languages, ctx, err)) {
      err = "languages: " + err;
      return false;
    }
    v = std::move(out);
    return true;
  }
  static nlohmann::json Describe(const Category& v) {
    return {{"font", v.font}, {"languages", eng::FieldCodec<Languages>::Describe(v.languages)}};
  }
  static void Copy(Category& d, const Category& s, const eng::CloneMap&) { d = s; }
};

}  // namespace game
