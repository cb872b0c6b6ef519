#pragma once
// A data folder where the privacy question was answered on an earlier launch,
// so a scene's input is not held back by the consent pop-up.
#include <filesystem>
#include <fstream>

namespace testing_support {

inline void WriteAnsweredConsent(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  std::ofstream((dataDir / "settings.json").string()) << R"({"floats": {}, "ints": {"gdprconsent": 0, "gdprfirst": 0}})";
}

}  // namespace testing_support
