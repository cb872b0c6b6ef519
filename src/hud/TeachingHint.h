#pragma once
// Teaches a shield the first time its hazard comes into view on a fresh
// install: while the first-hit hint (`anim`, switched on by FirstHit) shows,
// its line names the control for the device in use ("press ↑ for the bone",
// from the key's cap or the pad button; "tap the bone" on touch), hidden while
// the run is paused or waits after a lost life. Once shown, "taught.<button>"
// is stored and later runs show the hint alone.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
}

namespace game {

class ButtonAnimation;

class TeachingHint : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<TeachingHint>& type);

  std::string button;             // the named button of the shield ("Up")
  std::string textKey;            // "hint.dog"; touch reads textKey + "_tap"
  std::string fallback;           // the English text, "press {0} for the bone"
  eng::Ref<ButtonAnimation> anim;  // the first-hit hint it goes with
  eng::Ref<eng::TextLabel> label;  // the line, hidden but while it teaches

  void OnStart() override;
  void OnUpdate() override;

 private:
  std::string Line() const;
  bool _teaching = false, _seen = false;
};

}  // namespace game
