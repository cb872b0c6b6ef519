// The player's bindings over the shipped input settings: conflicts are
// swapped, a reset gives the asset's back, and a stored name that is no key
// or pad button gives that button its default with one warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/input/InputSettings.h"
#include "platform/storage/Settings.h"
#include "kit/ControlBindings.h"
#include "kit/ControlGlyphs.h"

using game::ControlBindings;
using game::ControlGlyphs;
using Device = ControlBindings::Device;

namespace {

// Checks the player's bindings against an engine that has loaded the shipped input settings. Each
// engine is built from WithInput before any binding is touched, since the helpers work on the
// current settings. The first test goes from Rebind to the live key lists and the stored string;
// the second goes the other way, from a stored string through ApplyStored to the live binding.
eng::EngineConfig WithInput() {
  eng::EngineConfig c;
  c.assetsDir = NL_ASSET_DIR;
  c.loadInputSettings = true;
  return c;
}

// The result of Find is dereferenced at once, so the button must exist in the shipped settings.
std::vector<std::string> Keys(const char* button) { return eng::InputSettings::Current().Find(button)->keys; }

TEST(ControlBindingsTest, AConflictIsSwappedAndResetGivesTheShippedKeysBack) {
  eng::Engine engine(WithInput());
  // A takes the first place of MainAction, and the Space it pushes out goes to the place A had in
  // Left: Left, A becomes Left, Space.
  ControlBindings::Rebind("MainAction", Device::Keyboard, "A");  // the rain shield's second key
  EXPECT_EQ(Keys("MainAction"), (std::vector<std::string>{"A", "Return", "Keypad Enter"}));
  EXPECT_EQ(Keys("Left"), (std::vector<std::string>{"Left", "Space"}));
  EXPECT_EQ(eng::InputSettings::Current().ButtonsForKey("A")[0], "MainAction");
  // The button that lost its key is stored too, as its names joined by line breaks.
  EXPECT_EQ(eng::Settings::GetString("binding.keys.Left"), "Left\nSpace");
  // The same swap on the pad: DPadUp, which Up gives away, goes to MainAction.
  ControlBindings::Rebind("Up", Device::Gamepad, "South");  // the jump's pad button
  EXPECT_EQ(ControlBindings::Primary("Up", Device::Gamepad), "South");
  EXPECT_EQ(ControlBindings::Primary("MainAction", Device::Gamepad), "DPadUp");
  ControlBindings::Rebind("Up", Device::Keyboard, "NoSuchKey");  // ignored
  EXPECT_EQ(ControlBindings::Primary("Up", Device::Keyboard), "Up");
  EXPECT_EQ(ControlGlyphs::KeyCap(ControlBindings::Primary("Up", Device::Keyboard)), "↑");
  EXPECT_EQ(ControlGlyphs::PadSprite("DPadUp"), "sprites/glyphs/pad_d_pad_up");

  ControlBindings::ResetToDefaults();
  EXPECT_FALSE(ControlBindings::Changed());
  EXPECT_EQ(Keys("MainAction"), (std::vector<std::string>{"Space", "Return", "Keypad Enter"}));
  EXPECT_EQ(Keys("Left"), (std::vector<std::string>{"Left", "A"}));
  EXPECT_EQ(ControlBindings::Primary("Up", Device::Gamepad), "DPadUp");
}

TEST(ControlBindingsTest, AnUnknownStoredNameKeepsTheDefaultWithOneWarning) {
  struct Case {
    const char* key;
    const char* stored;
    const char* button;
    bool pad;
    const char* expectedFirst;
  };
  const Case cases[] = {
      {"binding.keys.Up", "K\nW", "Up", false, "K"},                 // read as stored
      {"binding.keys.Up", "K\nNoSuchKey", "Up", false, "Up"},        // one bad name: the default
      {"binding.pad.Right", "Triangle", "Right", true, "DPadRight"},  // no such pad position
      {"binding.pad.Right", "North", "Right", true, "North"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    // A new capture for each case, so the warning count below starts at zero.
    eng::LogCapture log;
    eng::Engine engine(WithInput());
    eng::Settings::SetString(c.key, c.stored);
    ControlBindings::ApplyStored();
    EXPECT_EQ(ControlBindings::Primary(c.button, c.pad ? Device::Gamepad : Device::Keyboard), c.expectedFirst);
    // A case is bad when the expected name is not the first stored one: "K\nNoSuchKey" expects Up,
    // not K, hence one warning. Without a line break, as in "North", substr takes the whole
    // string.
    const bool bad = std::string(c.expectedFirst) != std::string(c.stored).substr(0, std::string(c.stored).find('\n'));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), bad ? 1 : 0);
  }
}

}  // namespace
