#pragma once
// Fills the text label on its object from the consent localizer, on the
// first frame and at each later enabling, in the letter case of format. The
// case follows the culture of the language the text is in (an unsupported
// device language reads the default language, and takes its rules).
#include <string>

#include "localization/TextFormatting.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
template <class T> class TypeBuilder;
}  // namespace eng

namespace GDPR::Localization {

class GDPRTranslatedText : public eng::Component {
 public:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void UpdateText();

  // The text shaped by a format under a culture.
  static std::string Shape(const std::string& text, TextFormatting format, const std::string& culture);

  static void Bind(eng::TypeBuilder<GDPRTranslatedText>& type);

 private:
  std::string key;
  TextFormatting format = TextFormatting::Unchanged;
  bool useTextFont = false;  // this label keeps its own font
  eng::Ref<eng::TextLabel> text;
  bool skipEnable = true;
};

}  // namespace GDPR::Localization
