#pragma once
// Assets by path without extension from the asset folder, cached. A missing
// asset is none to the caller; the log says which path was asked.
//
// Pictures, fonts and sounds are loaded through loaders that the backends
// install per kind ("sprite", "font", "audio"...); "text" and "template" are
// built in. Loaded assets stay cached until ClearCache.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class SceneObject;

// Loads one asset of a kind from a path without extension; nullptr and a
// reason in error when it cannot.
using AssetLoader = std::function<std::shared_ptr<void>(const std::string& path, std::string& error)>;

// Finds or builds the template tree at a path; nullptr and a reason in error.
// The scene layer installs it (assets know nothing of scenes).
using TemplateFinder = std::function<SceneObject*(const std::string& path, std::string& error)>;

// One engine's asset folder, loaders and cache; the engine owns it (see
// base/Service.h) and the static functions of Assets work on the current one.
struct AssetStore {
  std::string root;
  bool rootSet = false;
  std::unordered_map<std::string, std::string> texts;
  std::map<std::string, AssetLoader, std::less<>> loaders;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> loaded;
  TemplateFinder templates;
  std::function<void()> forgetTemplates;
};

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
  // The same without the log line, for callers that fall back by themselves.
  static std::optional<std::string> TryText(const std::string& path);
  // A template tree (never active), for Clone.
  static SceneObject* Template(const std::string& path);
  // The full file path for a path without extension and one of the extensions, or empty.
  static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);

  // Each kind's loader is set once, when the engine is made; a test may put
  // its own in place afterwards. An empty loader removes the kind.
  static void SetLoader(std::string_view kind, AssetLoader loader);
  static bool HasLoader(std::string_view kind);
  // How templates are found, and forgotten with the cache.
  static void SetTemplateFinder(TemplateFinder find, std::function<void()> forget);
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
