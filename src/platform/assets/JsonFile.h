#pragma once
// The one entry point for the engine's JSON data files (scenes, templates,
// clips, controllers, settings): comments are allowed, and every failure of
// the parser (syntax, a number beyond double range, nesting deeper than
// kMaxJsonDepth, a file beyond kMaxJsonBytes) names the file, line and column.
// The Json* helpers read a number into a field only when it fits the field.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Far beyond any real file; it keeps every recursive walk of a parsed tree
// (printing, building objects) well inside the stack.
inline constexpr int kMaxJsonDepth = 256;
inline constexpr size_t kMaxJsonBytes = size_t(64) << 20;

// False with "FILE: parse error at line L, column C: ..." in error.
bool ParseJsonFile(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);

// "line L, column C" of a byte offset in text (both from 1).
std::string JsonPlace(std::string_view text, size_t offset);

// A number that fits a float: finite and within float range.
bool JsonFloat(const nlohmann::json& j, float& out);
// A whole number (an integer, or a float without a fraction) that fits an int.
bool JsonInt(const nlohmann::json& j, int& out);

}  // namespace eng
