#pragma once
// The three shields of the cat. The numeric value indexes the shield display's
// controllers and is compared with the shield each hazard requires.
#include <cstdint>

#include "platform/scene/FieldCodec.h"

namespace game {

enum class ShieldType : int32_t {
  Rain = 0,   // selected by the left action
  Dog = 1,    // selected by the up action
  Alien = 2,  // selected by the right action
};

}  // namespace game

// Scene data may name a shield instead of giving its number.
template <> struct eng::EnumNames<game::ShieldType> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"Rain", "Dog", "Alien"};
};

namespace game {

// The name scene data gives the shield; "?" for a value outside the three.
inline const char* ShieldTypeName(ShieldType shield) {
  const int i = int(shield);
  return i >= 0 && i < 3 ? eng::EnumNames<ShieldType>::kNames[i] : "?";
}

}  // namespace game
