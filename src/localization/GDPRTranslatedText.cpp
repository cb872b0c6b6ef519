/*
 * Fetches the text of a key from the live consent localizer, shapes its letter case and writes it
 * to the label on the same object. OnCreate makes sure a label exists, OnStart finds and fills it,
 * and OnEnable refills it later. LanguageChoice calls UpdateText itself after a change of
 * language.
 */
#include "localization/GDPRTranslatedText.h"

#include "localization/GDPRLocalization.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/TextLabel.h"

namespace GDPR::Localization {

void GDPRTranslatedText::Bind(eng::TypeBuilder<GDPRTranslatedText>& type) {
  NL_FIELD(type, key);
  NL_FIELD(type, format);
  NL_FIELD(type, useTextFont);
  NL_OP(type, UpdateText);
}

void GDPRTranslatedText::OnCreate() {
  if (!Object().Get<eng::TextLabel>()) Object().Add<eng::TextLabel>();
}

void GDPRTranslatedText::OnStart() {
  text = Object().Get<eng::TextLabel>();
  UpdateText();
  skipEnable = false;
}

void GDPRTranslatedText::OnEnable() {
  // skipEnable starts true and is cleared at the end of OnStart, because text is unset until then
  // and UpdateText writes through it.
  if (!skipEnable) UpdateText();
}

std::string GDPRTranslatedText::Shape(const std::string& text, TextFormatting format, const std::string& culture) {
  switch (format) {
    case TextFormatting::UpperCase: return eng::Device::ToUpper(text, culture);
    case TextFormatting::LowerCase: return eng::Device::ToLower(text, culture);
    case TextFormatting::TitleCase: return eng::Device::ToTitle(text, culture);
    case TextFormatting::SentenceCase: return eng::Device::ToSentence(text, culture);
    case TextFormatting::Unchanged: break;
  }
  return text;
}

void GDPRTranslatedText::UpdateText() {
  if (!useTextFont) text->font = GDPRLocalization::GetFont();
  // Get throws NoInstance without a live localizer, so the two uses of Instance() below are
  // reached only with one, even when useTextFont skips GetFont.
  std::string translated = GDPRLocalization::Get(key);
  const std::string culture = eng::Device::CultureOf(GDPRLocalization::Instance()->ShownLanguage());
  text->SetTextFrom(Shape(translated, format, culture), GDPRLocalization::Instance()->LoadedFile() + ", key \"" + key + "\"");
}

}  // namespace GDPR::Localization
