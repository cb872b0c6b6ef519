#pragma once
// The menus' sounds: a tick when a button takes the focus and a click when
// one is pressed, played through the sound manager (so the stored switch
// applies). Lives with the menu scene that holds it.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace game {

class MenuSounds : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<MenuSounds>& type);

  eng::AudioClipRef focusSound;
  eng::AudioClipRef clickSound;

  void OnEnable() override;
  void OnDisable() override;
  void Play(bool click);
};

}  // namespace game
