#pragma once
// The shipped assets seen through a folder of links, but for the files the
// test writes itself: every folder on the way to one of them is a real folder
// of links to its other entries.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Makes the mirror at `mirror`, leaving out the `replaced` files (relative to
// the assets), which the test writes at mirror / replaced.
inline void MirrorAssetsBut(const std::filesystem::path& shipped, const std::filesystem::path& mirror,
                            const std::vector<std::filesystem::path>& replaced, const std::filesystem::path& folder = {}) {
  namespace fs = std::filesystem;
  fs::create_directories(mirror / folder);
  for (const auto& entry : fs::directory_iterator(shipped / folder)) {
    const fs::path relative = folder / entry.path().filename();
    const bool written = std::find(replaced.begin(), replaced.end(), relative) != replaced.end();
    const bool onTheWay = std::any_of(replaced.begin(), replaced.end(), [&](const fs::path& r) {
      return std::mismatch(relative.begin(), relative.end(), r.begin(), r.end()).first == relative.end() &&
             r != relative;
    });
    if (written) continue;
    if (onTheWay) MirrorAssetsBut(shipped, mirror, replaced, relative);
    else fs::create_symlink(entry.path(), mirror / relative);
  }
}

// One file replaced; returns the path the test writes it at.
inline std::filesystem::path MirrorAssetsBut(const std::filesystem::path& shipped, const std::filesystem::path& mirror,
                                             const std::filesystem::path& replaced) {
  MirrorAssetsBut(shipped, mirror, std::vector<std::filesystem::path>{replaced});
  return mirror / replaced;
}

}  // namespace testing_support
