/*
 * Replaces the picture of the object's image with the one for the consent language. OnCreate looks
 * up the image, and OnStart loads the sprite, because the localizer settles its tag in its own
 * OnCreate.
 */
#include "localization/GDPRTranslatedImage.h"

#include "localization/GDPRLocalization.h"
#include "platform/base/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiImage.h"

namespace GDPR::Localization {

void GDPRTranslatedImage::Bind(eng::TypeBuilder<GDPRTranslatedImage>& type) { NL_FIELD(type, file); }

void GDPRTranslatedImage::OnCreate() { image = Object().Get<eng::UiImage>(); }

void GDPRTranslatedImage::OnStart() {
  GDPRLocalization* localizer = GDPRLocalization::Instance().Get();
  if (!localizer) {
    eng::Log::Warning("GDPRTranslatedImage: no GDPRLocalization is live; the image keeps its picture for '" + file +
                          "'",
                      &Object());
    return;
  }
  std::string error;
  std::shared_ptr<eng::Sprite> picture = eng::Sprite::TryLoad(file + localizer->LanguageTag(), error);
  // Assigned even when null, so a failed load does not leave the scene's picture in place.
  image->sprite = picture;
  // An image without a picture would draw a plain box of its colour.
  if (!picture) image->SetEnabled(false);
}

}  // namespace GDPR::Localization
