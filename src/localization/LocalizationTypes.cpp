#include "localization/LocalizationTypes.h"

#include "localization/GDPRLocalization.h"
#include "localization/GDPRTranslatedImage.h"
#include "localization/GDPRTranslatedText.h"
#include "localization/LanguageManagerSocial.h"
#include "localization/TranslatedTextSocial.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void RegisterLocalizationTypes() {
  auto& registry = eng::TypeRegistry::Get();
  registry.Add<OrvaneSocial::LanguageManagerSocial>("LanguageManagerSocial", &OrvaneSocial::LanguageManagerSocial::Bind);
  registry.Add<OrvaneSocial::TranslatedTextSocial>("TranslatedTextSocial", &OrvaneSocial::TranslatedTextSocial::Bind);
  using namespace GDPR::Localization;
  registry.Add<GDPRLocalization>("GDPRLocalization", &GDPRLocalization::Bind);
  registry.Add<GDPRTranslatedText>("GDPRTranslatedText", &GDPRTranslatedText::Bind);
  registry.Add<GDPRTranslatedImage>("GDPRTranslatedImage", &GDPRTranslatedImage::Bind);
}

}  // namespace game
