#pragma once
// The rich-text markup a label understands: <size=N>...</size> draws the
// enclosed text at N reference pixels (nested tags stack). Any other "<" is
// plain text, and so is a closing tag without an opening one.
#include <string_view>
#include <vector>

#include "platform/render/TextRequest.h"

namespace eng {

// Splits a text into spans of one size each; baseSize is the label's size.
void ParseRichText(std::string_view text, float baseSize, std::vector<TextSpan>& out);

}  // namespace eng
