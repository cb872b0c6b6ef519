/*
 * Adds six component types to the one type registry, each as a name string paired with the Bind
 * function that describes the type.
 */
#include "localization/LocalizationTypes.h"

#include "localization/DevicePrompt.h"
#include "localization/GDPRLocalization.h"
#include "localization/GDPRTranslatedImage.h"
#include "localization/GDPRTranslatedText.h"
#include "localization/LanguageManagerSocial.h"
#include "localization/TranslatedTextSocial.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

// Both namespaces are opened here, so a component class name present in the two of them would be
// ambiguous and would have to be qualified.
void RegisterLocalizationTypes() {
  using namespace OrvaneSocial;
  using namespace GDPR::Localization;
  auto& types = eng::TypeRegistry::Get();
  types.Add<LanguageManagerSocial>("LanguageManagerSocial", &LanguageManagerSocial::Bind);
  types.Add<TranslatedTextSocial>("TranslatedTextSocial", &TranslatedTextSocial::Bind);
  types.Add<DevicePrompt>("DevicePrompt", &DevicePrompt::Bind);
  types.Add<GDPRLocalization>("GDPRLocalization", &GDPRLocalization::Bind);
  types.Add<GDPRTranslatedText>("GDPRTranslatedText", &GDPRTranslatedText::Bind);
  types.Add<GDPRTranslatedImage>("GDPRTranslatedImage", &GDPRTranslatedImage::Bind);
}

}  // namespace game
