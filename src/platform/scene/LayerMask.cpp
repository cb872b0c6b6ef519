/*
 * Converts layer names to mask bits in two ways: Read fails on an unknown name, so a misspelt one
 * in scene data gets reported, while Of lets it add nothing.
 */
#include "platform/scene/LayerMask.h"

#include <string>

#include "platform/scene/Layers.h"

namespace eng {

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) { return {Layers::Mask(names)}; }

bool FieldCodec<LayerMask>::Read(LayerMask& v, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
  if (j.is_number()) return FieldCodec<uint32_t>::Read(v.bits, j, ctx, err);
  if (!j.is_array()) {
    err = std::string("expected ") + TypeName();
    return false;
  }
  uint32_t bits = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) {
      err = "item " + std::to_string(i) + ": expected a layer name";
      return false;
    }
    const std::string name = j[i].get<std::string>();
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      err = "item " + std::to_string(i) + ": no layer is named \"" + name + "\"";
      return false;
    }
    // With the built-in names, ["Ground", "Player"] gives 1 << 8 | 1 << 9 = 768; a repeated name
    // changes nothing.
    bits |= 1u << layer;
  }
  // Stored only once every item has resolved, so a bad list leaves v as it was.
  v.bits = bits;
  return true;
}

}  // namespace eng
