#pragma once
// Assets by path without extension from the asset folder, cached. A missing
// asset is none to the caller; the log says which path was asked.
#include <initializer_list>
#include <optional>
#include <string>

namespace eng {

class SceneObject;

class Assets {
 public:
  static void SetRoot(const std::string& folder);
  static const std::string& Root();
  // A text asset, byte for byte as stored.
  static std::optional<std::string> Text(const std::string& path);
  // A template tree (never active), for Clone.
  static SceneObject* Template(const std::string& path);
  // The full file path for a path without extension and one of the extensions, or empty.
  static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace eng
