#pragma once
// Sharing where there is no share sheet: a panel titled with the chooser
// title that shows the text, with Copy (to the clipboard; the button says
// "Copied" for 2 seconds of real time, as sharing works while paused),
// E-mail (a "mailto:" address with subject and body) and Close.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
template <class T> class TypeBuilder;
}  // namespace eng

namespace OrvaneSocial {

class SharePanel : public eng::Component {
 public:
  static constexpr float kCopiedSeconds = 2.0f;
  static constexpr const char* kChooserTitle = "Share Via";

  eng::Ref<eng::TextLabel> titleText;
  eng::Ref<eng::TextLabel> bodyText;
  eng::Ref<eng::TextLabel> copyLabel;  // the Copy button's label

  // Fills the panel and shows it; a panel already open is refreshed.
  void Show(const std::string& title, const std::string& subject, const std::string& text);
  void Copy();
  void Email();
  void Close();

  const std::string& Subject() const { return subject; }
  const std::string& Text() const { return text; }

  void OnUpdate() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<SharePanel>& type);

 private:
  void SetCopyLabel(const char* key, const char* fallback);
  void RestoreCopyLabel();

  std::string subject;
  std::string text;
  float copiedLeft = 0;  // seconds of real time the copy result stays on the button
};

}  // namespace OrvaneSocial
