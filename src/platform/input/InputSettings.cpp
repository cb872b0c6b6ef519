/*
 * Turns the input settings' JSON into two lookup tables, one from key names and one from gamepad
 * button names to the named buttons they press, and keeps the engine's settings in a service slot.
 * Load reads the asset, Parse checks the text, and FromButtons builds the tables, so bindings made
 * in code and bindings read from text end up alike. Load keeps one copy as the loaded settings and
 * installs another, while Install and Uninstall touch only the installed one.
 */
#include "platform/input/InputSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Service.h"

namespace eng {

using nlohmann::json;

namespace {

InputSettingsState& I() { return ServiceSlot<InputSettingsState>::Get("the input settings"); }

// A missing list is allowed and leaves out as it was. On failure why says what is wrong but not
// where, which Parse adds, and names read before the bad one stay in out.
bool ReadNames(const json& entry, const char* key, std::vector<std::string>& out, std::string& why) {
  auto list = entry.find(key);
  if (list == entry.end()) return true;
  if (!list->is_array()) {
    why = std::string("\"") + key + "\" must be a list of names";
    return false;
  }
  for (const json& name : *list) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      why = std::string("\"") + key + "\" holds " + name.dump() + " where a name was expected";
      return false;
    }
    out.push_back(name.get<std::string>());
  }
  return true;
}

}  // namespace

bool InputSettings::Parse(const std::string& text, const std::string& file, InputSettings& out,
                          std::string& error) {
  json doc;
  if (!ParseJsonFile(text, file, doc, error)) return false;
  auto buttons = doc.is_object() ? doc.find("buttons") : doc.end();
  // The order of the tests matters: for a document that is not an object, or has no list, buttons
  // is an end iterator and must not be dereferenced.
  if (!doc.is_object() || buttons == doc.end() || !buttons->is_array()) {
    error = file + ": expected {\"buttons\": [{\"name\": ..., \"keys\": [...], \"gamepad\": [...]}]}";
    return false;
  }
  // The result grows in a local, so out is unchanged when any entry fails.
  InputSettings s;
  for (size_t i = 0; i < buttons->size(); ++i) {
    const json& entry = (*buttons)[i];
    const std::string where = file + ": button " + std::to_string(i);
    auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      error = where + ": expected an entry with a \"name\"";
      return false;
    }
    // Unknown keys are refused, so a slip such as "key" for "keys" is an error instead of a button
    // that no key presses.
    for (auto& [key, value] : entry.items()) {
      if (key != "name" && key != "keys" && key != "gamepad") {
        error = where + " ('" + name->get<std::string>() + "'): unknown key '" + key + "'";
        return false;
      }
    }
    ButtonBinding b;
    b.name = name->get<std::string>();
    if (s.HasButton(b.name)) {
      error = where + ": the button '" + b.name + "' is listed twice";
      return false;
    }
    std::string why;
    if (!ReadNames(entry, "keys", b.keys, why) || !ReadNames(entry, "gamepad", b.gamepad, why)) {
      error = where + " ('" + b.name + "'): " + why;
      return false;
    }
    s.buttons_.push_back(std::move(b));
  }
  // Until here only the list of bindings is filled; FromButtons makes the lookup tables from it.
  out = FromButtons(std::move(s.buttons_));
  return true;
}

// Inverts the bindings: if "MainAction" and "Jump" both list "Space", the key table gets one
// entry, "Space" with {"MainAction", "Jump"}, in binding order. The list is moved into the result
// only after both tables have been built from it.
InputSettings InputSettings::FromButtons(std::vector<ButtonBinding> buttons) {
  InputSettings s;
  for (const ButtonBinding& b : buttons) {
    for (const std::string& k : b.keys) Bind(s.keys_, k, b.name);
    for (const std::string& g : b.gamepad) Bind(s.gamepad_, g, b.name);
  }
  s.buttons_ = std::move(buttons);
  return s;
}

const InputSettings& InputSettings::Loaded() { return I().loaded; }

// The pointer leads into buttons_, so it must not outlive these settings or their replacement by
// Install.
const ButtonBinding* InputSettings::Find(std::string_view button) const {
  for (const ButtonBinding& b : buttons_)
    if (b.name == button) return &b;
  return nullptr;
}

bool InputSettings::Load(const std::string& path) {
  std::string file = Assets::Resolve(path, {".json"});
  // A path that does not resolve and a file that cannot be read both end as no text and share one
  // log line. After any failure the settings installed before stay in force.
  auto text = file.empty() ? std::nullopt : Assets::ReadFile(file);
  if (!text) {
    Log::Error("input: no input settings '" + path + ".json' in " + Assets::Root());
    return false;
  }
  InputSettings s;
  std::string error;
  if (!Parse(*text, path + ".json", s, error)) {
    Log::Error("input: " + error);
    return false;
  }
  // This copy has to come first, since the next line moves s away.
  I().loaded = s;
  Install(std::move(s));
  return true;
}

void InputSettings::Install(InputSettings settings) {
  I().settings = std::move(settings);
  I().installed = true;
}

// The loaded settings stay, so Loaded still answers afterwards.
void InputSettings::Uninstall() {
  I().settings = InputSettings();
  I().installed = false;
}

bool InputSettings::Installed() { return I().installed; }
const InputSettings& InputSettings::Current() { return I().settings; }

bool InputSettings::HasButton(std::string_view name) const {
  return std::any_of(buttons_.begin(), buttons_.end(), [&](const ButtonBinding& b) { return b.name == name; });
}

std::span<const std::string> InputSettings::ButtonsForKey(std::string_view key) const { return Lookup(keys_, key); }
std::span<const std::string> InputSettings::ButtonsForGamepad(std::string_view gamepadButton) const {
  return Lookup(gamepad_, gamepadButton);
}

std::span<const std::string> InputSettings::Lookup(const std::vector<Source>& sources, std::string_view name) {
  for (const Source& s : sources)
    if (s.name == name) return s.buttons;
  return {};
}

// A source listed twice for one button keeps that button once in its entry.
void InputSettings::Bind(std::vector<Source>& sources, const std::string& source, const std::string& button) {
  for (Source& s : sources) {
    if (s.name != source) continue;
    if (std::find(s.buttons.begin(), s.buttons.end(), button) == s.buttons.end()) s.buttons.push_back(button);
    return;
  }
  sources.push_back({source, {button}});
}

}  // namespace eng
