/*
 * Shows a text to share and offers to copy or mail it. Show stores the subject and text that Copy
 * and Email later send, so it has to come first. A copy result replaces the button's label until
 * the countdown in OnUpdate runs out, or until the panel is hidden or filled again.
 */
#include "social/SharePanel.h"

#include "localization/LanguageManagerSocial.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"
#include "social/SocialLinks.h"
#include "social/SocialSystem.h"

namespace OrvaneSocial {

namespace {

// A text of the social language file, or the fallback without one.
std::string Localized(const char* key, const char* fallback) {
  // A missing manager and a failed lookup both end at the fallback, so a label is never left
  // without its text.
  if (LanguageManagerSocial* languages = LanguageManagerSocial::Instance().Get()) {
    try {
      return languages->Get(key);
    } catch (const std::exception&) {
    }
  }
  return fallback;
}

}  // namespace

void SharePanel::Show(const std::string& title, const std::string& newSubject, const std::string& newText) {
  subject = newSubject;
  text = newText;
  // Only the standard chooser title is translated; another title, such as a game's name, is shown
  // as given.
  if (titleText) titleText->SetText(title == kChooserTitle ? Localized("share.via", kChooserTitle) : title);
  if (bodyText) bodyText->SetText(text);
  // Clears a copy result of the previous text, which an already open panel may still show.
  copiedLeft = 0;
  RestoreCopyLabel();
  Object().SetActive(true);
  eng::Trace::Record("share", {{"via", "panel"}, {"subject", std::string_view(subject)},
                               {"text", std::string_view(text)}});
}

void SharePanel::Copy() {
  // Copies the stored text and not the label's, so it works without a body label too.
  bool ok = eng::Device::SetClipboardText(text);
  if (ok) {
    eng::Trace::Record("share", {{"via", "copy"}, {"subject", std::string_view(subject)},
                                 {"text", std::string_view(text)}});
    SetCopyLabel("share.copied", "COPIED");
  } else {
    eng::Log::Warning("share: the text could not be copied to the clipboard", &Object());
    SetCopyLabel("share.copyfailed", "NOT COPIED");
  }
  // Success and failure both stay for 2 seconds, and another press starts the time again.
  copiedLeft = kCopiedSeconds;
}

void SharePanel::Email() {
  // Both parts are escaped, since a bare "&" in the text would otherwise end the body and begin a
  // new field.
  std::string url = "mailto:?subject=" + SocialSystem::MyEscapeURL(subject) + "&body=" + SocialSystem::MyEscapeURL(text);
  eng::Trace::Record("share", {{"via", "mail"}, {"subject", std::string_view(subject)},
                               {"text", std::string_view(text)}});
  SocialLinks::Open(url, "share mail");
}

void SharePanel::Close() { Object().SetActive(false); }

void SharePanel::OnUpdate() {
  // Zero means that no result is showing, so the label is restored once and not on every frame.
  if (copiedLeft <= 0) return;
  copiedLeft -= eng::Time::UnscaledDelta();
  if (copiedLeft <= 0) RestoreCopyLabel();
}

// Updates stop while the panel is hidden, so a running countdown would otherwise leave the old
// result on the button at the next opening.
void SharePanel::OnDisable() {
  copiedLeft = 0;
  RestoreCopyLabel();
}

void SharePanel::SetCopyLabel(const char* key, const char* fallback) {
  if (copyLabel) copyLabel->SetText(Localized(key, fallback));
}

void SharePanel::RestoreCopyLabel() {
  if (copyLabel) copyLabel->SetText(Localized("share.copy", "COPY"));
}

void SharePanel::Bind(eng::TypeBuilder<SharePanel>& type) {
  NL_FIELD(type, titleText);
  NL_FIELD(type, bodyText);
  NL_FIELD(type, copyLabel);
  NL_OP(type, Copy);
  NL_OP(type, Email);
  NL_OP(type, Close);
}

}  // namespace OrvaneSocial
