#pragma once
// Assets by path without extension from the asset folder, cached. A missing
// asset is none to the caller; the log says which path was asked.
//
// Assets are loaded by type, `Assets::Load<Sprite>("sprites/cat/run_0")`:
// each type's loader is installed by its module when the engine is made
// (pictures, sounds, animation clips and controllers); text is built in and
// templates are found through the scene layer. Loaded assets stay cached, one
// object per type and path, until ClearCache.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class SceneObject;

// Each asset type names its kind once, beside the class:
//   static constexpr const char* kAssetKind = "sprite";
// Load<T> takes the kind from T, so a caller never names it (text is
// std::string, of the kind "text").
template <class T> struct AssetKind {
  static constexpr const char* kName = T::kAssetKind;
};
template <> struct AssetKind<std::string> {
  static constexpr const char* kName = "text";
};

// Loads one asset of a type from a path without extension; nullptr and a
// reason in error when it cannot.
template <class T> using AssetLoader = std::function<std::shared_ptr<T>(const std::string& path, std::string& error)>;

// Finds or builds the template tree at a path; nullptr and a reason in error.
// The scene layer installs it (assets know nothing of scenes).
using TemplateFinder = std::function<SceneObject*(const std::string& path, std::string& error)>;

// What the store knows of a kind besides its loader.
struct AssetKindInfo {
  std::string name;                     // for messages: "sprite", "animation clip"
  std::vector<std::string> extensions;  // of its files, so a path of another kind is told apart
  bool remembersFailures = false;       // a path that failed is not read again until the cache is cleared
};

// The loaded assets of one kind.
class AssetCache {
 public:
  explicit AssetCache(AssetKindInfo info) : info_(std::move(info)) {}
  virtual ~AssetCache() = default;
  const AssetKindInfo& Info() const { return info_; }
  virtual void Forget(const std::string& path) = 0;
  virtual void Clear() = 0;

 private:
  AssetKindInfo info_;
};

template <class T> class TypedAssetCache final : public AssetCache {
 public:
  TypedAssetCache(AssetKindInfo info, AssetLoader<T> load) : AssetCache(std::move(info)), loader(std::move(load)) {}
  void Forget(const std::string& path) override {
    items.erase(path);
    failures.erase(path);
  }
  void Clear() override {
    items.clear();
    failures.clear();
  }
  AssetLoader<T> loader;
  std::unordered_map<std::string, std::shared_ptr<T>> items;
  std::unordered_map<std::string, std::string> failures;  // path -> reason, where remembered
};

// One engine's asset folder, loaders and cache; the engine owns it (see
// base/Service.h) and the static functions of Assets work on the current one.
// Each asset type has one cache, found by the type itself.
struct AssetStore {
  AssetStore();
  std::string root;
  bool rootSet = false;
  std::unordered_map<std::string, std::string> texts;
  std::unordered_map<std::string, std::string> provided;  // texts standing for files
  std::unordered_map<std::type_index, std::unique_ptr<AssetCache>> kinds;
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

  // Text that stands for the file at a path (generated data, tests), read
  // before the asset folder; it forgets what was loaded from that path.
  static void Provide(const std::string& path, std::string text);
  // Forgets every provided text (and so what was loaded from them).
  static void ClearProvided();

  // Each type's loader is set once, when the engine is made; a test may put
  // its own in place afterwards (forgetting what the old one loaded). An empty
  // loader removes the kind.
  template <class T>
  static void SetLoader(AssetLoader<T> loader, std::vector<std::string> extensions = {},
                        bool remembersFailures = false) {
    static_assert(!std::is_const_v<T>, "load the asset type itself; a cache is one per type");
    std::unique_ptr<AssetCache> cache;
    if (loader)
      cache = std::make_unique<TypedAssetCache<T>>(
          AssetKindInfo{AssetKind<T>::kName, std::move(extensions), remembersFailures}, std::move(loader));
    PutCache(typeid(T), std::move(cache));
  }
  template <class T> static bool HasLoader() { return FindCache(typeid(T)) != nullptr; }
  // How templates are found, and forgotten with the cache.
  static void SetTemplateFinder(TemplateFinder find, std::function<void()> forget);
  // The asset of type T at a path, cached: every load of a path gives the same
  // object. nullptr (and a log line naming the path) when missing.
  template <class T> static std::shared_ptr<T> Load(const std::string& path) {
    std::string error;
    std::shared_ptr<T> asset = TryLoad<T>(path, error);
    if (!asset) Warn(error);
    return asset;
  }
  // The same without the log line: the reason goes to error. A path whose
  // file is of another kind says so, naming the file and both kinds.
  template <class T> static std::shared_ptr<T> TryLoad(const std::string& path, std::string& error) {
    static_assert(!std::is_const_v<T>, "load the asset type itself; a cache is one per type");
    auto* cache = static_cast<TypedAssetCache<T>*>(FindCache(typeid(T)));
    if (!cache) {
      error = NoLoader(AssetKind<T>::kName, path);
      return nullptr;
    }
    if (auto hit = cache->items.find(path); hit != cache->items.end()) return hit->second;
    if (auto failed = cache->failures.find(path); failed != cache->failures.end()) {
      error = failed->second;
      return nullptr;
    }
    error.clear();
    std::shared_ptr<T> asset = cache->loader(path, error);
    if (asset) {
      cache->items.emplace(path, asset);
      return asset;
    }
    ExplainFailure(*cache, path, error);
    if (cache->Info().remembersFailures) cache->failures.emplace(path, error);
    return nullptr;
  }
  // Why a path is of another kind than T ("'sprites/cat' is not an animation
  // clip (.json): the file there is .../sprites/cat.svg, a sprite"), or empty
  // when it is not.
  template <class T> static std::string WrongKind(const std::string& path) {
    const AssetCache* cache = FindCache(typeid(T));
    return cache ? WrongKind(cache->Info(), path) : std::string();
  }
  // Forgets the loaded assets of type T.
  template <class T> static void Forget() {
    if (AssetCache* cache = FindCache(typeid(T))) cache->Clear();
  }

  // A whole file, byte for byte; none when it cannot be read.
  static std::optional<std::string> ReadFile(const std::string& fullPath);
  // Forgets cached texts and loaded assets (templates live in their world).
  static void ClearCache();

 private:
  static AssetCache* FindCache(const std::type_info& type);
  static void PutCache(const std::type_info& type, std::unique_ptr<AssetCache> cache);
  static std::string NoLoader(const char* kind, const std::string& path);
  // Fills in or sharpens the reason a load failed.
  static void ExplainFailure(const AssetCache& cache, const std::string& path, std::string& error);
  static std::string WrongKind(const AssetKindInfo& wanted, const std::string& path);
  static void Warn(const std::string& error);
};

}  // namespace eng
