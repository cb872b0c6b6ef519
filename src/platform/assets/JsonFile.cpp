#include "platform/assets/JsonFile.h"

namespace eng {

bool ParseJsonFile(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                /*ignore_comments=*/true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann's message starts with "[json.exception.parse_error.101] "; the
    // rest already says the line and column.
    std::string what = e.what();
    size_t end = what.find("] ");
    error = file + ": " + (end == std::string::npos ? what : what.substr(end + 2));
    return false;
  }
}

}  // namespace eng
