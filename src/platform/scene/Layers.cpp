#include "platform/scene/Layers.h"

#include <algorithm>

namespace eng {

namespace {
std::array<std::string, Layers::kCount> BuiltInLayers() {
  std::array<std::string, Layers::kCount> names{};
  names[0] = "Default";
  names[8] = "Ground";
  names[9] = "Player";
  names[10] = "Enemy";
  names[11] = "Helpers";
  names[12] = "Shields";
  names[13] = "Pickups";
  return names;
}
std::array<std::string, Layers::kCount> g_names = BuiltInLayers();
std::vector<std::string> g_tags = Layers::DefaultTags();
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (g_names[size_t(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? g_names[size_t(layer)] : none;
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

void Layers::SetNames(const std::array<std::string, kCount>& names) { g_names = names; }
void Layers::ResetToDefaults() { g_names = BuiltInLayers(); }
std::array<std::string, Layers::kCount> Layers::Defaults() { return BuiltInLayers(); }
std::vector<std::string> Layers::DefaultTags() { return {"Untagged", "Player", "MainCamera", "Ground", "VelvetManager"}; }

const std::vector<std::string>& Tags::All() { return g_tags; }
bool Tags::Known(std::string_view tag) { return std::find(g_tags.begin(), g_tags.end(), tag) != g_tags.end(); }
void Tags::Set(std::vector<std::string> tags) { g_tags = std::move(tags); }

}  // namespace eng
