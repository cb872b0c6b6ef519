#pragma once
// The 32 named layers and the tags of the project. The project settings file
// names them; until it is read the layers the game relies on are the
// defaults: 0 "Default", 8 "Ground", 9 "Player", 10 "Enemy", 11 "Helpers",
// 12 "Shields", 13 "Pickups".
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One engine's layer names and tags (see base/Service.h).
struct LayerNames {
  LayerNames();
  std::array<std::string, 32> layers;
  std::vector<std::string> tags;
};

class Layers {
 public:
  static constexpr int kCount = 32;
  static int NameToLayer(std::string_view name);  // -1 when no layer has that name
  static const std::string& LayerToName(int layer);
  // Names no layer carries add nothing.
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static uint32_t Mask(const std::vector<std::string>& names);
  static void SetNames(const std::array<std::string, kCount>& names);
  static void ResetToDefaults();
  static std::array<std::string, kCount> Defaults();
  static std::vector<std::string> DefaultTags();
};

class Tags {
 public:
  static const std::vector<std::string>& All();
  static bool Known(std::string_view tag);
  static void Set(std::vector<std::string> tags);
};

}  // namespace eng
