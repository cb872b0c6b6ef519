#pragma once
// Shows the picture of the consent language on its object's image, once, on
// the first frame: the asset at file + the localizer's LanguageTag ("_de").
// With no picture at that path the image shows nothing at all; with no live
// localizer it keeps its scene picture (one warning).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class UiImage;
template <class T> class TypeBuilder;
}  // namespace eng

namespace GDPR::Localization {

class GDPRTranslatedImage : public eng::Component {
 public:
  void OnCreate() override;
  void OnStart() override;

  static void Bind(eng::TypeBuilder<GDPRTranslatedImage>& type);

 private:
  std::string file;  // picture path without the language suffix
  eng::Ref<eng::UiImage> image;
};

}  // namespace GDPR::Localization
