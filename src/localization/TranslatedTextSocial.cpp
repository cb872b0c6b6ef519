/*
 * Keeps a label's text and font in step with the social localizer by pulling from it. The start
 * and enable hooks both lead to UpdateText, which looks the localizer up afresh on each call and
 * keeps no reference to it.
 */
#include "localization/TranslatedTextSocial.h"

#include "localization/LanguageManagerSocial.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/TextLabel.h"

namespace OrvaneSocial {

void TranslatedTextSocial::Bind(eng::TypeBuilder<TranslatedTextSocial>& type) {
  NL_FIELD(type, key);
  NL_FIELD(type, UseCustomFont);
  NL_OP(type, UpdateText);
}

void TranslatedTextSocial::OnCreate() {
  // The label this component fills comes with it, as the editor adds it.
  if (!Object().Get<eng::TextLabel>()) Object().Add<eng::TextLabel>();
}

void TranslatedTextSocial::OnStart() {
  text = Object().Get<eng::TextLabel>();
  UpdateText();
  skipEnable = false;
}

// An enable that comes before OnStart has finished is ignored: skipEnable starts out true, and
// OnStart fills the label itself.
void TranslatedTextSocial::OnEnable() {
  if (!skipEnable) UpdateText();
}

void TranslatedTextSocial::UpdateText() {
  LanguageManagerSocial* localizer = LanguageManagerSocial::Instance().Get();
  if (!localizer) {
    if (!warnedNoLocalizer)
      eng::Log::Warning("TranslatedTextSocial: no LanguageManagerSocial is live; the label keeps its text for \"" +
                            key + "\"",
                        &Object());
    warnedNoLocalizer = true;
    return;
  }
  if (!text) text = Object().Get<eng::TextLabel>();  // asked before its first frame (a prompt's wording)
  if (!text) return;
  if (!localizer->UseCustomFont && !UseCustomFont) text->font = localizer->GetFont();
  // A key the table lacks leaves this method as KeyNotFound, after the font has been set.
  text->SetTextFrom(localizer->Get(key), localizer->LoadedFile() + ", key \"" + key + "\"");
}

}  // namespace OrvaneSocial
