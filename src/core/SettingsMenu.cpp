/*
 * Runs the settings panel. A handler that changes a setting writes it, records it in the trace and
 * ends in Refresh, which redraws all the widgets from the current values instead of patching one.
 * Two input holds steer who hears the buttons: _panelHold lasts while the panel is open, and
 * _captureHold lies on top of it while a new key or pad button is awaited. _capturing names the
 * button being rebound and is empty at other times; the input listener, OnUpdate and Refresh all
 * go by it.
 */
#include "core/SettingsMenu.h"

#include <algorithm>
#include <cmath>

#include "core/MenuText.h"
#include "localization/LanguageChoice.h"
#include "localization/LanguageManagerSocial.h"
#include "platform/base/Trace.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "kit/ControlBindings.h"
#include "kit/ControlGlyphs.h"
#include "kit/PlayerPreferences.h"

namespace game {

namespace {

using Device = ControlBindings::Device;

// Rounds to the nearest whole percent: 0.256 reads as 26%.
std::string Percent(float level) { return std::to_string(int(std::lround(level * 100))) + "%"; }

void Show(const eng::Ref<eng::TextLabel>& label, std::string text) {
  if (eng::TextLabel* l = label.Get()) l->SetText(std::move(text));
}

// What the screen's names of the bindable buttons are, by key of the texts.
std::string ActionKey(std::string_view button) {
  if (button == "MainAction") return "settings.jump";
  if (button == "Left") return "settings.rain";
  if (button == "Up") return "settings.dog";
  if (button == "Right") return "settings.alien";
  // Any name not listed above gets the pause text, so a new bindable button needs its own line
  // here.
  return "settings.pause";
}

}  // namespace

bool SettingsMenu::IsOpen() const {
  const eng::SceneObject* shown = panel.Get();
  return shown && shown->ActiveSelf();
}

void SettingsMenu::Open() {
  eng::SceneObject* shown = panel.Get();
  // Returning when the panel is already shown keeps a second Open from taking another hold;
  // returning without a panel avoids holding the game's buttons for a menu nobody can see.
  if (!shown || shown->ActiveSelf()) return;
  // The game's buttons wait (the pause panel's keys among them); the menu's reach the panel's group.
  _panelHold = eng::InputHold(eng::Input::KeyListener{}, eng::FocusNavigator::MenuButtons());
  shown->SetActive(true);
  Refresh();
}

void SettingsMenu::Close() {
  // A capture still waiting must end with the panel, or the next key press would rebind a button
  // after the menu has gone.
  EndCapture();
  if (eng::SceneObject* shown = panel.Get()) shown->SetActive(false);
  _panelHold.End();
}

// Covers the menu being switched off without Close: the holds would otherwise go on keeping input
// from the game.
void SettingsMenu::OnDisable() {
  EndCapture();
  _panelHold.End();
}

void SettingsMenu::ChangeLevel(bool music, float by) {
  float level = PlayerPreferences::SoundLevel(music) + by;
  // Snaps to whole steps, so odd stored values and rounding errors do not build up. With a step of
  // 0.1, 0.34 raised once is 0.44 and becomes 0.4. The step divides here and must not be zero.
  level = std::clamp(std::round(level / step) * step, 0.0f, 1.0f);
  PlayerPreferences::SetSoundLevel(music, level);
  eng::Trace::Record("setting", {{"name", music ? "musicLevel" : "sfxLevel"}, {"value", level}});
  Refresh();
}

void SettingsMenu::MusicDown() { ChangeLevel(true, -step); }
void SettingsMenu::MusicUp() { ChangeLevel(true, step); }
void SettingsMenu::EffectsDown() { ChangeLevel(false, -step); }
void SettingsMenu::EffectsUp() { ChangeLevel(false, step); }

void SettingsMenu::SwitchScreen() {
  // The switch starts from what the device reports, not from _fullscreenShown. If the device ends
  // up in another state than the one asked for, OnUpdate corrects the text.
  const bool full = !eng::Device::Fullscreen();
  eng::Device::RequestFullscreen(full);
  _fullscreenShown = full;  // shown as asked; the window says at its next events
  eng::Trace::Record("setting", {{"name", "fullscreen"}, {"value", full}});
  Refresh();
}

void SettingsMenu::StepLanguage(int by) {
  const std::vector<std::string> choices = LanguageChoice::Choices();
  // Also keeps the remainder below from dividing by zero.
  if (choices.empty()) return;
  auto at = std::find(choices.begin(), choices.end(), LanguageChoice::Current());
  const int count = int(choices.size());
  // When the current language is not among the choices, either direction goes to the first one.
  int index = at == choices.end() ? 0 : int(at - choices.begin()) + by;
  // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
  // count: with 5 choices, -1 gives -1 + 5 = 4, the last, and 5 gives 0, the first.
  index = ((index % count) + count) % count;
  LanguageChoice::Choose(choices[size_t(index)]);
  eng::Trace::Record("setting", {{"name", "language"}, {"value", std::string_view(choices[size_t(index)])}});
  Refresh();
}

void SettingsMenu::LanguagePrevious() { StepLanguage(-1); }
void SettingsMenu::LanguageNext() { StepLanguage(1); }

void SettingsMenu::SwitchReducedMotion() {
  PlayerPreferences::SetReducedMotion(!PlayerPreferences::ReducedMotion());
  // The value is read back after the write, so the trace holds what later reads will see.
  eng::Trace::Record("setting", {{"name", "reducedMotion"}, {"value", PlayerPreferences::ReducedMotion()}});
  Refresh();
}

void SettingsMenu::SwitchLargeText() {
  PlayerPreferences::SetLargeHudText(!PlayerPreferences::LargeHudText());
  eng::Trace::Record("setting", {{"name", "largeHudText"}, {"value", PlayerPreferences::LargeHudText()}});
  Refresh();
}

// The argument is the name of the game button, such as "Left"; the flag says which device's input
// is accepted for it.
void SettingsMenu::RebindKey(std::string button) { BeginCapture(std::move(button), false); }
void SettingsMenu::RebindPad(std::string button) { BeginCapture(std::move(button), true); }

// Every button is held back, the menu's too, until the next key or pad button:
// that one becomes the binding, and Escape cancels.
void SettingsMenu::BeginCapture(std::string button, bool pad) {
  // Starting a second capture drops the first, so at most one button waits at a time.
  EndCapture();
  _capturing = std::move(button);
  _capturingPad = pad;
  auto take = [this](bool fromPad, std::string_view name, bool down) {
    // Releases do not count, so letting go of the key that started the capture binds nothing.
    if (!down || _capturing.empty()) return;
    // Tested before the device check, so Escape on the keyboard cancels a pad capture as well. It
    // also means that Escape cannot be captured as a key.
    if (!fromPad && name == "Escape") {
      EndCapture();
      return;
    }
    // Input from the other device is ignored and the capture goes on waiting.
    if (fromPad != _capturingPad) return;
    const std::string button = _capturing;
    ControlBindings::Rebind(button, fromPad ? Device::Gamepad : Device::Keyboard, name);
    eng::Trace::Record("setting", {{"name", fromPad ? "binding.pad" : "binding.keys"},
                                   {"button", std::string_view(button)},
                                   {"value", name}});
    EndCapture();
  };
  // Open names the menu's buttons in the second argument; here it is empty, so a menu key can
  // become a binding instead of working the menu. Both listeners share take and differ only in the
  // device they report.
  _captureHold = eng::InputHold([take](std::string_view key, bool down) { take(false, key, down); }, {},
                                [take](std::string_view padButton, bool down) { take(true, padButton, down); });
  Refresh();
}

void SettingsMenu::EndCapture() {
  // Cleared before Refresh, which would otherwise still draw the waiting mark and the capture
  // prompt. Open captures and plain clean-up both come through here, so it also runs when nothing
  // is being captured.
  _capturing.clear();
  _captureHold.End();
  Refresh();
}

void SettingsMenu::ResetBindings() {
  // Ended first, so that a waiting capture cannot overwrite a default that was just restored.
  EndCapture();
  ControlBindings::ResetToDefaults();
  eng::Trace::Record("setting", {{"name", "bindings"}, {"value", "defaults"}});
  Refresh();
}

void SettingsMenu::OnUpdate() {
  // The window may refuse or change full screen itself (F11): show what it is.
  if (!_capturing.empty() || eng::Device::Fullscreen() == _fullscreenShown) return;
  // A change during a capture is not lost: the two values still differ when the capture ends, and
  // the next update shows it.
  _fullscreenShown = eng::Device::Fullscreen();
  Refresh();
}

void SettingsMenu::Refresh() {
  // Widgets that are not set are skipped one by one, so a panel may leave some of them out.
  const float music = PlayerPreferences::SoundLevel(true), effects = PlayerPreferences::SoundLevel(false);
  if (eng::UiImage* bar = musicBar.Get()) bar->fillAmount = music;
  if (eng::UiImage* bar = effectsBar.Get()) bar->fillAmount = effects;
  Show(musicValue, Percent(music));
  Show(effectsValue, Percent(effects));
  Show(screenValue, _fullscreenShown ? MenuText("settings.fullscreen", "FULL SCREEN") : MenuText("settings.window", "WINDOW"));
  const std::string language = LanguageChoice::Current();
  Show(languageValue, LanguageChoice::OwnName(language));
  // A language's own name is drawn in the face that has its letters.
  if (eng::TextLabel* label = languageValue.Get(); label && OrvaneSocial::LanguageManagerSocial::Instance())
    label->font = OrvaneSocial::LanguageManagerSocial::Instance()->FontOf(language);
  const std::string on = MenuText("settings.on", "ON"), off = MenuText("settings.off", "OFF");
  Show(motionValue, PlayerPreferences::ReducedMotion() ? on : off);
  Show(textValue, PlayerPreferences::LargeHudText() ? on : off);

  const auto actions = ControlBindings::Actions();
  // keyCaps and padGlyphs are matched to the actions by index alone, so their order must follow
  // ControlBindings::Actions(). A shorter list leaves the remaining actions undrawn.
  for (size_t i = 0; i < actions.size(); ++i) {
    const bool waiting = actions[i] == _capturing;
    if (i < keyCaps.size()) {
      const std::string key = ControlBindings::Primary(actions[i], Device::Keyboard);
      Show(keyCaps[i], waiting && !_capturingPad ? "…" : ControlGlyphs::KeyCap(key));
    }
    if (i < padGlyphs.size()) {
      if (eng::UiImage* glyph = padGlyphs[i].Get()) {
        const std::string sprite = ControlGlyphs::PadSprite(ControlBindings::Primary(actions[i], Device::Gamepad));
        // The awaited pad glyph is dimmed to a quarter of its opacity, as the key cap shows dots;
        // the full value on the other path restores it after the capture.
        glyph->color.a = waiting && _capturingPad ? 0.25f : 1.0f;
        // Refresh runs after every change, so a sprite is loaded only when its path differs. A
        // binding without a sprite keeps the glyph shown before.
        if (!sprite.empty() && (!glyph->sprite || glyph->sprite->Path() != sprite)) glyph->sprite = eng::Sprite::Load(sprite);
      }
    }
  }
  if (_capturing.empty()) {
    Show(prompt, MenuText("settings.hint", "Choose a control, then press its new key or pad button"));
  } else {
    std::string text = MenuText(_capturingPad ? "settings.press_pad" : "settings.press_key",
                            _capturingPad ? "Press a pad button for {0} ({1} cancels)" : "Press a key for {0} ({1} cancels)");
    // The button's own name is the fallback. Without a localizer, capturing the key for "Left"
    // gives "Press a key for Left ({1} cancels)", and the next line puts the Escape key's cap in
    // place of {1}.
    text = FillIn(std::move(text), "{0}", MenuText(ActionKey(_capturing), _capturing));
    Show(prompt, FillIn(std::move(text), "{1}", ControlGlyphs::KeyCap("Escape")));
  }
}

void SettingsMenu::Bind(eng::TypeBuilder<SettingsMenu>& type) {
  NL_FIELD(type, panel);
  NL_FIELD(type, musicBar);
  NL_FIELD(type, musicValue);
  NL_FIELD(type, effectsBar);
  NL_FIELD(type, effectsValue);
  NL_FIELD(type, screenValue);
  NL_FIELD(type, languageValue);
  NL_FIELD(type, motionValue);
  NL_FIELD(type, textValue);
  NL_FIELD(type, keyCaps);
  NL_FIELD(type, padGlyphs);
  NL_FIELD(type, prompt);
  NL_FIELD(type, step);
  NL_OP(type, Open);
  NL_OP(type, Close);
  NL_OP(type, MusicDown);
  NL_OP(type, MusicUp);
  NL_OP(type, EffectsDown);
  NL_OP(type, EffectsUp);
  NL_OP(type, SwitchScreen);
  NL_OP(type, LanguagePrevious);
  NL_OP(type, LanguageNext);
  NL_OP(type, SwitchReducedMotion);
  NL_OP(type, SwitchLargeText);
  NL_OP(type, RebindKey);
  NL_OP(type, RebindPad);
  NL_OP(type, ResetBindings);
}

}  // namespace game
