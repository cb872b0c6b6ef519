/*
 * Keeps three layers of button names apart: the asset's (Loaded), the player's in the settings
 * store, and the installed result (Current) that lookups read. ApplyStored starts from the asset,
 * lays the valid stored names over it and installs the result. Rebind edits a copy of the current
 * buttons, installs it and then has Store write the differences from the asset. Keyboard and pad
 * lists are handled separately, so a change for one device leaves the other's names alone.
 */
#include "kit/ControlBindings.h"

#include <algorithm>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputSettings.h"
#include "platform/storage/Settings.h"

namespace game {

namespace {

using Device = ControlBindings::Device;

// Buttons outside this list are neither stored nor read back, and rebinding another button leaves
// their names alone even when they clash.
constexpr std::string_view kActions[] = {"MainAction", "Left", "Up", "Right", "Pause"};

std::string StoreKey(std::string_view button, Device device) {
  return std::string(device == Device::Keyboard ? "binding.keys." : "binding.pad.") + std::string(button);
}

std::vector<std::string>& NamesOf(eng::ButtonBinding& b, Device device) {
  return device == Device::Keyboard ? b.keys : b.gamepad;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : "\n") + n;
  return out;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty pieces are skipped, so an empty text gives an empty list. For A and B joined by a line
  // break, the pieces start at 0 and 2; start then becomes 4, past the size of 3, and the loop
  // ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool Known(std::string_view name, Device device) {
  return device == Device::Keyboard ? eng::IsKeyName(name) : eng::IsGamepadButtonName(name);
}

// The stored names of a button, or nothing when none are stored or one of them is unknown.
bool ReadStored(std::string_view button, Device device, std::vector<std::string>& out) {
  const std::string key = StoreKey(button, device);
  if (!eng::Settings::HasKey(key)) return false;
  std::vector<std::string> names = Split(eng::Settings::GetString(key));
  // One unknown name rejects the whole list and leaves out untouched. An empty list passes and
  // gives the button no name on this device.
  for (const std::string& n : names) {
    if (Known(n, device)) continue;
    eng::Log::Warning("settings: the stored " + std::string(device == Device::Keyboard ? "key" : "pad button") +
                      " '" + n + "' of '" + std::string(button) + "' is unknown; '" + std::string(button) +
                      "' keeps its default " + (device == Device::Keyboard ? "keys" : "pad buttons"));
    return false;
  }
  out = std::move(names);
  return true;
}

// Stores each bindable button that differs from the asset's; forgets the others.
void Store(const std::vector<eng::ButtonBinding>& buttons) {
  const eng::InputSettings& asset = eng::InputSettings::Loaded();
  for (std::string_view action : kActions) {
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const eng::ButtonBinding& b) { return b.name == action; });
    const eng::ButtonBinding* original = asset.Find(action);
    if (it == buttons.end() || !original) continue;
    for (Device device : {Device::Keyboard, Device::Gamepad}) {
      const auto& now = device == Device::Keyboard ? it->keys : it->gamepad;
      const auto& was = device == Device::Keyboard ? original->keys : original->gamepad;
      // Equal means the same names in the same order. Deleting the key lets Changed return to
      // false once the player has bound the defaults again by hand.
      if (now == was) eng::Settings::DeleteKey(StoreKey(action, device));
      else eng::Settings::SetString(StoreKey(action, device), Join(now));
    }
  }
  eng::Settings::Save();
}

}  // namespace

std::span<const std::string_view> ControlBindings::Actions() { return kActions; }

void ControlBindings::ApplyStored() {
  if (eng::InputSettings::Loaded().Buttons().empty()) return;  // no asset read: nothing to lay over
  std::vector<eng::ButtonBinding> buttons = eng::InputSettings::Loaded().Buttons();
  for (eng::ButtonBinding& b : buttons) {
    if (std::find(std::begin(kActions), std::end(kActions), b.name) == std::end(kActions)) continue;
    for (Device device : {Device::Keyboard, Device::Gamepad}) {
      std::vector<std::string> stored;
      if (ReadStored(b.name, device, stored)) NamesOf(b, device) = std::move(stored);
    }
  }
  eng::InputSettings::Install(eng::InputSettings::FromButtons(std::move(buttons)));
}

std::string ControlBindings::Primary(std::string_view button, Device device) {
  const std::string* name = PrimaryName(button, device);
  return name ? *name : std::string();
}

// The result points into the current settings and is no copy, so use it before the next Install;
// Primary returns a copy instead.
const std::string* ControlBindings::PrimaryName(std::string_view button, Device device) {
  const eng::ButtonBinding* b = eng::InputSettings::Current().Find(button);
  if (!b) return nullptr;
  const auto& names = device == Device::Keyboard ? b->keys : b->gamepad;
  return names.empty() ? nullptr : &names.front();
}

void ControlBindings::Rebind(std::string_view button, Device device, std::string_view name) {
  if (!Known(name, device)) return;
  std::vector<eng::ButtonBinding> buttons = eng::InputSettings::Current().Buttons();
  auto target = std::find_if(buttons.begin(), buttons.end(), [&](const eng::ButtonBinding& b) { return b.name == button; });
  if (target == buttons.end()) return;
  std::vector<std::string>& mine = NamesOf(*target, device);
  const std::string old = mine.empty() ? std::string() : mine.front();
  if (old == name) return;
  // A conflict is swapped: the other game button that had the name takes our old first one.
  for (eng::ButtonBinding& other : buttons) {
    if (&other == &*target || std::find(std::begin(kActions), std::end(kActions), other.name) == std::end(kActions))
      continue;
    std::vector<std::string>& theirs = NamesOf(other, device);
    auto had = std::find(theirs.begin(), theirs.end(), name);
    if (had == theirs.end()) continue;
    // With Left on A and J, and Right on D and L, binding Left to D gives Left D and J, Right A
    // and L. When there is no old name to hand over, or the other button has it already, the name
    // is just removed, which may leave that button with none.
    if (old.empty() || std::find(theirs.begin(), theirs.end(), old) != theirs.end()) theirs.erase(had);
    else *had = old;
  }
  // The name may already be a later one of this button: A and D, bound to D, shrinks to A and then
  // becomes D alone, without a duplicate.
  std::erase(mine, std::string(name));
  if (mine.empty()) mine.push_back(std::string(name));
  else mine.front() = std::string(name);
  // The list is copied here, not moved, because Store still reads it.
  eng::InputSettings::Install(eng::InputSettings::FromButtons(buttons));
  Store(buttons);
}

void ControlBindings::ResetToDefaults() {
  for (std::string_view action : kActions)
    for (Device device : {Device::Keyboard, Device::Gamepad}) eng::Settings::DeleteKey(StoreKey(action, device));
  eng::Settings::Save();
  if (!eng::InputSettings::Loaded().Buttons().empty()) eng::InputSettings::Install(eng::InputSettings::Loaded());
}

// Looks at the stored keys alone, so a stored list that ReadStored rejects counts as a change too.
bool ControlBindings::Changed() {
  for (std::string_view action : kActions)
    for (Device device : {Device::Keyboard, Device::Gamepad})
      if (eng::Settings::HasKey(StoreKey(action, device))) return true;
  return false;
}

}  // namespace game
