#pragma once
// The shipped assets seen through a folder of links, but for one file of
// them, which the test writes itself: the folder holding it is a real folder
// of links to its other entries.
#include <filesystem>
#include <string>

namespace testing_support {

// Makes the mirror at `mirror` and returns the path the test writes
// in place of `replaced` (relative to the assets, one folder deep).
inline std::filesystem::path MirrorAssetsBut(const std::filesystem::path& shipped, const std::filesystem::path& mirror,
                                             const std::filesystem::path& replaced) {
  namespace fs = std::filesystem;
  const fs::path folder = replaced.parent_path();
  fs::create_directories(mirror / folder);
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != folder) fs::create_symlink(entry.path(), mirror / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / folder))
    if (entry.path().filename() != replaced.filename())
      fs::create_symlink(entry.path(), mirror / folder / entry.path().filename());
  return mirror / replaced;
}

}  // namespace testing_support
