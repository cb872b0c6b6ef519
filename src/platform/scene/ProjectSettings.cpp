/*
 * Reads the project settings from JSON and makes them the engine's current ones. Load drives the
 * path: Parse yields a complete value or an error, SetCurrent stores that value or the defaults,
 * and Apply hands the layer names, tags and fixed step to the services that use them. Gravity, the
 * ignored layer pairs and the game sections are not pushed anywhere here; they are read from the
 * stored settings.
 */
#include "platform/scene/ProjectSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Service.h"
#include "platform/scene/Layers.h"
#include "platform/time/Clock.h"

namespace eng {

using nlohmann::json;

namespace {

ProjectSettings& CurrentSettings() { return ServiceSlot<ProjectSettings>::Get("the project settings"); }

// Looks names up in the list being parsed and not through Layers, whose table still holds the
// previous names until Apply runs.
bool ReadLayer(const json& j, const std::array<std::string, 32>& names, int& out) {
  if (j.is_number_integer()) return JsonInt(j, out) && out >= 0 && out < Layers::kCount;
  // An empty string would match the first unnamed layer, so it is refused before the search.
  if (!j.is_string() || j.get_ref<const std::string&>().empty()) return false;
  for (int i = 0; i < Layers::kCount; ++i)
    if (names[size_t(i)] == j.get_ref<const std::string&>()) {
      out = i;
      return true;
    }
  return false;
}

bool IsGameSection(const std::string& key) {
  for (const char* name : ProjectSettings::kGameSections)
    if (key == name) return true;
  return false;
}

}  // namespace

// The engine's built-in names, the same as Layers starts with.
ProjectSettings::ProjectSettings() : layers(Layers::Defaults()), tags(Layers::DefaultTags()) {}

// A missing section, a missing key and a stored empty string all look the same to the caller.
std::string ProjectSettings::SectionValue(const std::string& section, const std::string& key) const {
  auto s = sections.find(section);
  if (s == sections.end()) return {};
  auto v = s->second.find(key);
  return v == s->second.end() ? std::string() : v->second;
}

bool ProjectSettings::Parse(const std::string& text, const std::string& file, ProjectSettings& out,
                            std::string& error) {
  auto fail = [&](const std::string& what) {
    error = file + ": " + what;
    return false;
  };
  json doc;
  if (!ParseJsonFile(text, file, doc, error)) return false;
  if (!doc.is_object()) return fail("expected an object at the top");
  // Starts with the engine's defaults, so a key the file leaves out keeps its default. Work goes
  // on in s, and out is written only at the end, so a failed parse leaves it unchanged.
  ProjectSettings s;
  // The keys come in name order, "ignoredLayerContacts" before "layers".
  const json* ignored = nullptr;
  for (auto& [key, value] : doc.items()) {
    if (key == "layers") {
      if (!value.is_array() || value.size() > 32) return fail("\"layers\": expected a list of at most 32 names");
      // A given list replaces the default names as a whole: ["Default"] leaves layers 1 to 31
      // unnamed, "Ground" at 8 included.
      s.layers = {};
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) return fail("\"layers\" item " + std::to_string(i) + ": expected a name");
        s.layers[i] = value[i].get<std::string>();
      }
    } else if (key == "tags") {
      if (!value.is_array()) return fail("\"tags\": expected a list of names");
      // "Untagged" comes first and appears once, wherever the file lists it: ["Player",
      // "Untagged"] becomes "Untagged", "Player".
      s.tags = {"Untagged"};
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) return fail("\"tags\" item " + std::to_string(i) + ": expected a name");
        if (value[i] != "Untagged") s.tags.push_back(value[i].get<std::string>());
      }
    } else if (key == "gravity") {
      Vec2 g;
      if (!value.is_array() || value.size() != 2 || !JsonFloat(value[0], g.x) || !JsonFloat(value[1], g.y))
        return fail("\"gravity\": expected [x, y] of numbers within float range");
      s.gravity = g;
    } else if (key == "fixedStep") {
      float step = 0;
      // Written as !(step > 0) because a NaN fails that comparison too, while step <= 0 would let
      // it through.
      if (!JsonFloat(value, step) || !(step > 0))
        return fail("\"fixedStep\": expected a positive number of seconds");
      s.fixedStep = step;
    } else if (key == "ignoredLayerContacts") {
      if (!value.is_array()) return fail("\"ignoredLayerContacts\": expected a list of [layer, layer] pairs");
      ignored = &value;  // read once every layer has its name
    } else if (IsGameSection(key)) {
      if (!value.is_object()) return fail("\"" + key + "\": expected an object of strings");
      auto& section = s.sections[key];
      for (auto& [name, text] : value.items()) {
        if (!text.is_string()) return fail("\"" + key + "\"." + name + ": expected a string, got " + text.dump());
        section[name] = text.get<std::string>();
      }
    } else {
      return fail("unknown key '" + key + "'");
    }
  }
  if (ignored) {
    for (size_t i = 0; i < ignored->size(); ++i) {
      const json& pair = (*ignored)[i];
      LayerPair p;
      if (!pair.is_array() || pair.size() != 2 || !ReadLayer(pair[0], s.layers, p.first) ||
          !ReadLayer(pair[1], s.layers, p.second))
        return fail("\"ignoredLayerContacts\" item " + std::to_string(i) +
                    ": expected two layer names or numbers 0..31, got " +
                    pair.dump(-1, ' ', false, json::error_handler_t::replace));
      // Names and numbers may be mixed: with the default names ["Player", 11] is stored as {9,
      // 11}.
      s.ignoredLayerContacts.push_back(p);
    }
  }
  out = std::move(s);
  return true;
}

bool ProjectSettings::Load(const std::string& path) {
  std::string file = Assets::Resolve(path, {".json"});
  auto text = file.empty() ? std::nullopt : Assets::ReadFile(file);
  ProjectSettings s;
  std::string error;
  bool ok = false;
  if (!text) error = "no project settings file '" + path + ".json' in " + Assets::Root();
  else ok = Parse(*text, path + ".json", s, error);
  if (!ok) Log::Error("project settings: " + error + "; the defaults are used");
  // After a failure the defaults replace whatever an earlier load had made current, so no settings
  // of another file linger.
  SetCurrent(ok ? s : ProjectSettings());
  // Runs after a failure as well, which keeps the layer and tag tables in step with the current
  // settings.
  Current().Apply();
  return ok;
}

const ProjectSettings& ProjectSettings::Current() { return CurrentSettings(); }
const ProjectSettings* ProjectSettings::Find() { return ServiceSlot<ProjectSettings>::Find(); }
// Stores the settings and nothing more; the layer, tag and clock services see them when Apply is
// called.
void ProjectSettings::SetCurrent(const ProjectSettings& settings) { CurrentSettings() = settings; }

void ProjectSettings::Apply() const {
  Layers::SetNames(layers);
  Tags::Set(tags);
  // The clock is looked up with Find because settings may be applied where no clock exists; the
  // step then stays in the settings alone.
  if (Clock* clock = ServiceSlot<Clock>::Find()) clock->SetFixedStep(fixedStep);
}

// The order within a pair does not matter: a stored {9, 11} answers for (9, 11) and for (11, 9).
bool ProjectSettings::StartsIgnored(int layerA, int layerB) const {
  for (const LayerPair& p : ignoredLayerContacts)
    if ((p.first == layerA && p.second == layerB) || (p.first == layerB && p.second == layerA)) return true;
  return false;
}

}  // namespace eng
