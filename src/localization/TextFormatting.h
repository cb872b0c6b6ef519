#pragma once
// The letter-case treatment of a consent text (stored as a 32-bit integer).
#include <cstdint>

#include "platform/scene/FieldCodec.h"

namespace GDPR::Localization {

enum class TextFormatting : int32_t { Unchanged = 0, UpperCase = 1, LowerCase = 2, TitleCase = 3, SentenceCase = 4 };

}  // namespace GDPR::Localization

namespace eng {
template <> struct EnumNames<GDPR::Localization::TextFormatting> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"Unchanged", "UpperCase", "LowerCase", "TitleCase", "SentenceCase"};
};
}  // namespace eng
