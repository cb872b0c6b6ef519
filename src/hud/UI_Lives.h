#pragma once
// The HUD widget with the number of lives and the progress towards the next
// life. A gained life swells and fades the count, changes it and shrinks it
// back, and fires "NewLife" on the progress image's animation controller; a
// lost life changes the count at once. A change of progress dims the image,
// changes its fill and brightens it again.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace eng {
class TextLabel;
class UiImage;
}  // namespace eng

namespace game {

class UI_Lives : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<UI_Lives>& type);

  eng::Ref<eng::TextLabel> LivesText;
  eng::Ref<eng::UiImage> ToNextLife;  // filled image; its object has the "NewLife" trigger
  eng::ObjectRef Bird;                // the widget's bird icon; no operation uses it
  float fontAnimationTime = 0.2f;     // seconds of each half of the count animation
  int32_t normalFontSize = 46;
  int32_t maxFontSize = 100;
  float normalFontAlpha = 1;
  float targetFontAlpha = 0.2f;
  float percentAnimationTime = 0.1f;  // seconds of each half of the progress animation
  float normalPercentAlpha = 1;
  float targetPercentAlpha = 0.2f;
  int32_t prevLives = 0;              // the count shown last

  void SetLives(int lives);
  void SetPercent(float percent);

 private:
  eng::Sequence AnimateFont(int value);
  eng::Sequence AnimatePercent(float value);
  void ShowCount(int value);
  void SetFontLook(float k, int fromSize, int toSize, float fromAlpha, float toAlpha);
  void SetPercentAlpha(float k, float fromAlpha, float toAlpha);
};

}  // namespace game
