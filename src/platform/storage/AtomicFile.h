#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the
// new content: the new bytes go to a temporary file beside it, are flushed to
// disk, renamed over the old file, and the folder is flushed.
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
 public:
  // The whole replacement; false with the reason in error.
  static bool Write(const std::string& path, std::string_view bytes, std::string& error);
  // Its two halves, apart so that tests can stop between them.
  static bool WriteBeside(const std::string& path, std::string_view bytes, std::string& error);
  static bool MoveIntoPlace(const std::string& path, std::string& error);
  static std::string TempPathOf(const std::string& path) { return path + ".tmp"; }
};

}  // namespace eng
