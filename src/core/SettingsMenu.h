#pragma once
// The settings screen, from the start screen and the pause panel: music and
// effects levels (heard at once), full screen or window, the language (each by
// its own name, the device's first; applied at once), the keys and pad buttons
// of jump, the three shields and pause (select one, press the new key or pad
// button; Escape cancels; a conflict is swapped), reset to defaults, reduced
// motion and a larger HUD text. Every change is stored at once.
//
// The component sits on an object that stays active; `panel` is what Open
// shows. While the panel is up the game's buttons are held back and only the
// menu buttons reach its focus group, so the pause panel's keys wait.
#include <string>
#include <vector>

#include "platform/input/InputHold.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
class TextLabel;
class UiImage;
}  // namespace eng

namespace game {

class SettingsMenu : public eng::Singleton<SettingsMenu, eng::SingletonRule::LastCreated> {
 public:
  static void Bind(eng::TypeBuilder<SettingsMenu>& type);

  eng::ObjectRef panel;                  // shown by Open
  eng::Ref<eng::UiImage> musicBar;       // filled to the music level
  eng::Ref<eng::TextLabel> musicValue;   // "70%"
  eng::Ref<eng::UiImage> effectsBar;
  eng::Ref<eng::TextLabel> effectsValue;
  eng::Ref<eng::TextLabel> screenValue;  // FULL SCREEN or WINDOW
  eng::Ref<eng::TextLabel> languageValue;
  eng::Ref<eng::TextLabel> motionValue;  // ON or OFF
  eng::Ref<eng::TextLabel> textValue;    // ON or OFF
  std::vector<eng::Ref<eng::TextLabel>> keyCaps;  // one per bindable button, in ControlBindings' order
  std::vector<eng::Ref<eng::UiImage>> padGlyphs;  // likewise
  eng::Ref<eng::TextLabel> prompt;       // what the screen waits for
  float step = 0.1f;                     // a level's change per press

  bool IsOpen() const;

  void Open();
  void Close();
  void MusicDown();
  void MusicUp();
  void EffectsDown();
  void EffectsUp();
  void SwitchScreen();
  void LanguagePrevious();
  void LanguageNext();
  void SwitchReducedMotion();
  void SwitchLargeText();
  void RebindKey(std::string button);  // waits for the next key
  void RebindPad(std::string button);  // waits for the next pad button
  void ResetBindings();

  void OnUpdate() override;
  void OnDisable() override;

 private:
  void ChangeLevel(bool music, float by);
  void StepLanguage(int by);
  void BeginCapture(std::string button, bool pad);
  void EndCapture();
  void Refresh();

  eng::InputHold _panelHold, _captureHold;
  std::string _capturing;  // the button waiting for its new key or pad button
  bool _capturingPad = false;
  bool _fullscreenShown = false;
};

}  // namespace game
