#pragma once
// A menu button that switches music and effects together, stores the choice
// under "soundOn" at once, and shows the picture of the current state.
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class UiButton;
}

namespace game {

class SoundManager;

class SoundButton : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<SoundButton>& type);

  eng::SpriteRef on;   // shown while the sound is on
  eng::SpriteRef off;  // shown while the sound is off

  void OnStart() override;
  void Switch();       // bound to the button's click in the scene
  void CheckStatus();  // applies the stored setting and shows the matching picture

 private:
  void ShowSprite(const eng::SpriteRef& sprite);

  eng::Ref<SoundManager> sm;
  eng::Ref<eng::UiButton> button;
};

}  // namespace game
