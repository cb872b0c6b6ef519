#pragma once
// A set of layers, as ray casts and contact filters take it. Scene data gives
// it as a list of layer names (["Ground", "Player"]) or as the 32-bit number.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/scene/FieldCodec.h"

namespace eng {

struct LayerMask {
  uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask Of(std::initializer_list<std::string_view> names);
  bool operator==(const LayerMask&) const = default;
};

template <> struct FieldCodec<LayerMask> {
  static const char* TypeName() { return "a list of layer names such as [\"Ground\"], or a number"; }
  static bool Read(LayerMask& v, const nlohmann::json& j, FieldContext& ctx, std::string& err);
  static nlohmann::json Describe(const LayerMask& v) { return v.bits; }
  static void Copy(LayerMask& d, const LayerMask& s, const CloneMap&) { d = s; }
};

}  // namespace eng
