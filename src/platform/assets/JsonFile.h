#pragma once
// Parsing of the engine's JSON data files (scenes, templates, settings):
// comments are allowed, and a syntax error names the file, line and column.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// False with "FILE: parse error at line L, column C: ..." in error.
bool ParseJsonFile(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);

}  // namespace eng
