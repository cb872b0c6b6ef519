#pragma once
// The project settings file (asset "project"): the 32 layer names, the tags,
// gravity, the fixed physics step and the layer pairs whose contacts start
// switched off.
//
//   {"layers": ["Default", "", ..., "Ground", "Player"],   // index = layer number
//    "tags": ["Untagged", "Player"],
//    "gravity": [0, -9.81],                                  // metres per second squared
//    "fixedStep": 0.02,                                      // seconds
//    "ignoredLayerContacts": [["Player", "Helpers"]],
//    "push": {"id": "", "projectNumber": ""},                 // sections of the game's
//    "ads": {"javaWrapperClass": "org.ninelives.ads.AdWrapper"},
//    "links": {"policyLink": "https://..."}}
//
// Every key may be left out; what is left out keeps the engine's default.
// Sections the game reads (kGameSections) are objects of strings that the
// engine keeps without knowing their meaning.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

// Two layer numbers (0..31); the same pair type the physics system takes.
using LayerPair = std::pair<int, int>;

class ProjectSettings {
 public:
  ProjectSettings();

  std::array<std::string, 32> layers;
  std::vector<std::string> tags;
  Vec2 gravity{0, -9.81f};
  float fixedStep = 0.02f;
  std::vector<LayerPair> ignoredLayerContacts;
  std::map<std::string, std::map<std::string, std::string>> sections;

  static constexpr const char* kGameSections[] = {"push", "ads", "links"};
  // A string of a game section; empty when the section or the key is absent.
  std::string SectionValue(const std::string& section, const std::string& key) const;

  // Reads the text of a project file; false with an error naming the file and the key.
  static bool Parse(const std::string& text, const std::string& file, ProjectSettings& out, std::string& error);
  // Reads the asset "project" (or another path), makes it current and applies it;
  // an unreadable file keeps the defaults and logs the error.
  static bool Load(const std::string& path = "project");
  static const ProjectSettings& Current();
  static const ProjectSettings* Find();  // none without a running engine
  static void SetCurrent(const ProjectSettings& settings);

  // Layer and tag names to their tables, the fixed step to the running engine's clock.
  void Apply() const;
  bool StartsIgnored(int layerA, int layerB) const;
};

}  // namespace eng
