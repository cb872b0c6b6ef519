#pragma once
// Assets by path without extension from the asset folder, cached. A missing
// asset is none to the caller; the log says which path was asked.
//
// Pictures, fonts and sounds are loaded through loaders that the backends
// install per kind ("sprite", "font", "audio"...); "text" and "template" are
// built in. Loaded assets stay cached until ClearCache.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class SceneObject;

// Loads one asset of a kind from a path without extension; nullptr and a
// reason in error when it cannot.
using AssetLoader = std::function<std::shared_ptr<void>(const std::string& path, std::string& error)>;

class Assets {
 public:
  // The asset folder; until set, the first of DefaultFolders that holds the
  // assets, else the first of them.
  static void SetRoot(const std::string& folder);
  static const std::string& Root();
  // Where the assets are looked for: "assets" beside the executable (a build
  // tree), then the install prefix's data folder, found from the executable's
  // own folder so that an unpacked package works where it lies.
  static std::vector<std::string> DefaultFolders();
  // The first default folder holding a scene list; empty when none does, and
  // then `tried` names the folders looked in ("A or B").
  static std::string FindRoot(std::string& tried);
  // A text asset (.txt, .json, .csv, .xml or .bytes), byte for byte as stored.
  static std::optional<std::string> Text(const std::string& path);
  // A template tree (never active), for Clone.
  static SceneObject* Template(const std::string& path);
  // The full file path for a path without extension and one of the extensions, or empty.
  static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);

  static void SetLoader(std::string_view kind, AssetLoader loader);
  static bool HasLoader(std::string_view kind);
  // Sets the loader only when the kind has none: removing a kind's loader
  // removes the kind, so a cleared loader comes back this way, and one a test
  // put in place stays.
  static void SetDefaultLoader(std::string_view kind, AssetLoader loader) {
    if (!HasLoader(kind)) SetLoader(kind, std::move(loader));
  }
  // An asset of a kind, cached; nullptr (and a log line naming the path) when missing.
  static std::shared_ptr<void> Load(std::string_view kind, const std::string& path);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view kind, const std::string& path) {
    return std::static_pointer_cast<T>(Load(kind, path));
  }
  // The same without the log line: the reason goes to error.
  static std::shared_ptr<void> TryLoad(std::string_view kind, const std::string& path, std::string& error);
  template <class T>
  static std::shared_ptr<T> TryLoad(std::string_view kind, const std::string& path, std::string& error) {
    return std::static_pointer_cast<T>(TryLoad(kind, path, error));
  }

  // A whole file, byte for byte; none when it cannot be read.
  static std::optional<std::string> ReadFile(const std::string& fullPath);
  // Forgets cached texts and loaded assets (templates live in their world).
  static void ClearCache();
};

}  // namespace eng
