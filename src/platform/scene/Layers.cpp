/*
 * Keeps the 32 layer names and the tag list in one LayerNames service and answers lookups by
 * linear search. The lookups and setters share that state through S(), so new names affect later
 * lookups at once. Layer numbers and masks worked out earlier keep their old values.
 */
#include "platform/scene/Layers.h"

#include <algorithm>

#include "platform/base/Service.h"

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
  names[14] = "Hints";
  return names;
}
}  // namespace

LayerNames::LayerNames() : layers(BuiltInLayers()), tags(Layers::DefaultTags()) {}

namespace {
LayerNames& S() { return ServiceSlot<LayerNames>::Get("the layer names"); }
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unused layers have empty names; without this test "" would match the first of them, layer 1 in
  // the built-in table.
  if (name.empty()) return -1;
  // Searched upwards, so the lowest number wins when two layers share a name.
  for (int i = 0; i < kCount; ++i)
    if (S().layers[size_t(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // The result is a reference, so an out-of-range layer needs an empty string that outlives the
  // call.
  static const std::string none;
  return layer >= 0 && layer < kCount ? S().layers[size_t(layer)] : none;
}

namespace {
template <class Names>
uint32_t MaskOf(const Names& names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int l = Layers::NameToLayer(n);
    // An unknown name gives -1, which is not a valid shift count.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}
}  // namespace

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
uint32_t Layers::Mask(const std::vector<std::string>& names) { return MaskOf(names); }

void Layers::SetNames(const std::array<std::string, kCount>& names) { S().layers = names; }
void Layers::ResetToDefaults() { S().layers = BuiltInLayers(); }
std::array<std::string, Layers::kCount> Layers::Defaults() { return BuiltInLayers(); }
std::vector<std::string> Layers::DefaultTags() { return {"Untagged", "Player", "MainCamera", "Ground", "VelvetManager", "Hazard"}; }

const std::vector<std::string>& Tags::All() { return S().tags; }
bool Tags::Known(std::string_view tag) { return std::find(S().tags.begin(), S().tags.end(), tag) != S().tags.end(); }
void Tags::Set(std::vector<std::string> tags) { S().tags = std::move(tags); }

}  // namespace eng
