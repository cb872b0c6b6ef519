/*
 * Checks each frame which binding belongs on the control and redraws only when that changed.
 * OnUpdate derives the name from the last device used and compares it with what was last shown;
 * Show then sets the cap, its text and the pad picture. Names are compared as well as the device's
 * change count, so a remap is noticed without an event. OnStart has to measure the badge before
 * Show sizes it.
 */
#include "hud/ControlGlyph.h"

#include "kit/ControlBindings.h"
#include "kit/ControlGlyphs.h"
#include "platform/base/Trace.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {

using Device = ControlBindings::Device;

bool ShowsKeys(eng::InputDevice device) {
  return device == eng::InputDevice::Keyboard || device == eng::InputDevice::Mouse;
}

// One letter or arrow fits the square cap; a word takes the long one.
bool OneSign(const std::string& cap) {
  size_t signs = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a three-byte arrow counts as one sign,
  // while "Up" counts as two and gets the long cap.
  for (unsigned char c : cap) signs += (c & 0xC0) != 0x80;
  return signs <= 1;
}

void SetActive(eng::SceneObject* object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

// Measured once, so the wide cap is twice the original width instead of doubling at each redraw.
void ControlGlyph::OnStart() {
  if (eng::SceneObject* badge = keyBadge.Get())
    if (auto* rect = badge->Get<eng::RectLayout>()) _badgeWidth = rect->size.x;
}

void ControlGlyph::OnUpdate() {
  const eng::InputDevice device = eng::LastInputDevice::Current();
  const std::string* name = device == eng::InputDevice::Touch
                                ? nullptr
                                : ControlBindings::PrimaryName(button, ShowsKeys(device) ? Device::Keyboard : Device::Gamepad);
  // _shown forces the first pass through: an unbound button's empty name could otherwise match the
  // initial values, and the badge and picture would never be hidden.
  const bool same = _shown && _seenChanges == eng::LastInputDevice::Changes() &&
                    (name ? *name == _name : _name.empty());
  if (same) return;
  _shown = true;
  _seenChanges = eng::LastInputDevice::Changes();
  Show(device, name ? *name : std::string());
}

void ControlGlyph::Show(eng::InputDevice device, const std::string& name) {
  _name = name;
  const bool keys = ShowsKeys(device) && !name.empty();
  const bool pad = device == eng::InputDevice::Gamepad && !name.empty();
  _shows = keys ? ControlGlyphs::KeyCap(name) : (pad ? name : std::string());

  eng::TextLabel* label = keyLabel.Get();
  if (label && keys) label->SetText(_shows);
  // Without a badge the label's object is switched instead, and the sizing below is skipped.
  eng::SceneObject* badge = keyBadge.Get() ? keyBadge.Get() : (label ? &label->Object() : nullptr);
  SetActive(badge, keys);
  if (keys && keyBadge.Get()) {
    // With a badge 40 wide, "W" keeps 40 and "Space" gets 80. The width is written in both cases,
    // so a remap back to one letter shrinks the cap again.
    const bool wide = !OneSign(_shows);
    if (auto* rect = keyBadge->Get<eng::RectLayout>()) rect->size.x = wide ? _badgeWidth * 2 : _badgeWidth;
    if (auto* image = keyBadge->Get<eng::UiImage>())
      image->sprite = eng::Sprite::Load(wide ? "sprites/glyphs/key_cap_wide" : "sprites/glyphs/key_cap");
  }
  if (eng::UiImage* image = padImage.Get()) {
    // An empty path hides the picture, whether the device is no pad or PadSprite has none for the
    // name.
    const std::string sprite = pad ? ControlGlyphs::PadSprite(name) : std::string();
    if (!sprite.empty()) image->sprite = eng::Sprite::Load(sprite);
    SetActive(&image->Object(), !sprite.empty());
  }
  eng::Trace::Record("glyph", {{"object", std::string_view(Object().Name())},
                               {"button", std::string_view(button)},
                               {"device", eng::InputDeviceName(device)},
                               {"shows", std::string_view(_shows)}});
}

// Either key cap, and the pad button's picture, whatever device shows first.
void ControlGlyph::PicturesItShows(std::vector<std::pair<const eng::SceneObject*, std::string>>& out) const {
  if (const eng::SceneObject* badge = keyBadge.Get()) {
    out.emplace_back(badge, "sprites/glyphs/key_cap");
    out.emplace_back(badge, "sprites/glyphs/key_cap_wide");
  }
  const eng::UiImage* image = padImage.Get();
  const std::string* pad = ControlBindings::PrimaryName(button, Device::Gamepad);
  const std::string sprite = image && pad ? ControlGlyphs::PadSprite(*pad) : std::string();
  if (!sprite.empty()) out.emplace_back(&image->Object(), sprite);
}

void ControlGlyph::Bind(eng::TypeBuilder<ControlGlyph>& type) {
  NL_FIELD(type, button);
  NL_FIELD(type, keyBadge);
  NL_FIELD(type, keyLabel);
  NL_FIELD(type, padImage);
}

}  // namespace game
