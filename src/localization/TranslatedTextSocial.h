#pragma once
// Fills the text label on its object from the social localizer: on the first
// frame, and again each time it is enabled after that (which is how a label
// picks up a change of language). The label's font becomes the localizer's
// font for the language unless either UseCustomFont is on. Without a live
// localizer the label keeps its scene text (one warning).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
template <class T> class TypeBuilder;
}  // namespace eng

namespace OrvaneSocial {

class TranslatedTextSocial : public eng::Component {
 public:
  std::string key;             // key of the text in the language file
  bool UseCustomFont = false;  // this label keeps its own font

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void UpdateText();

  static void Bind(eng::TypeBuilder<TranslatedTextSocial>& type);

 private:
  eng::Ref<eng::TextLabel> text;
  bool skipEnable = true;
  bool warnedNoLocalizer = false;
};

}  // namespace OrvaneSocial
