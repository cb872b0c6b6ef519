/*
 * Finds, reads and caches assets by a path without extension, all against the current engine's
 * AssetStore. A typed load asks FindCache for the type's cache and runs the loader kept there on a
 * miss; the text loader goes on through TryText, Resolve and ReadFile. When a loader fails,
 * ExplainFailure settles the message, with WrongKind looking for a file of another kind at the
 * same path. Cached results depend on the root and on the provided texts, so SetRoot, Provide and
 * ClearProvided also drop what was loaded from the old source.
 */
#include "platform/assets/Assets.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/base/Service.h"

namespace eng {

namespace {

using State = AssetStore;

State& S() { return ServiceSlot<AssetStore>::Get("the asset store"); }

#ifndef NL_INSTALLED_ASSETS
// A relative value is taken from the executable's folder, an absolute one as it stands; the build
// may define its own.
#define NL_INSTALLED_ASSETS "../share/ninelives"
#endif

std::string ExecutableFolder() {
  // SDL allocates this string and the caller must free it with SDL_free. It is null on failure,
  // and then "./" makes the default folders relative to the working directory.
  char* base = SDL_GetBasePath();
  std::string folder = base ? std::string(base) : std::string("./");
  if (base) SDL_free(base);
  return folder;
}

// A folder counts as the asset folder when it holds scenes.json. The error_code form turns a
// missing or unreadable folder into false instead of an exception.
bool HoldsAssets(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder + "/scenes.json", ec);
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The order is the lookup order: with both a .txt and a .json at one path, the .txt is read.
constexpr std::initializer_list<const char*> kTextExtensions = {".txt", ".json", ".csv", ".xml", ".bytes"};

}  // namespace

// Trailing slashes go because paths are joined with "/": "/data/assets//" becomes "/data/assets",
// while "/" alone stays. The cache is cleared since its entries are keyed by path without the
// root.
void Assets::SetRoot(const std::string& folder) {
  State& s = S();
  s.root = folder;
  while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
  s.rootSet = true;
  ClearCache();
}

const std::string& Assets::Root() {
  State& s = S();
  // The search runs once, on first use. If no folder holds the assets, the first default is kept,
  // so later messages still name a real place to look.
  if (!s.rootSet) {
    std::string tried;
    s.root = FindRoot(tried);
    if (s.root.empty()) s.root = DefaultFolders().front();
    s.rootSet = true;
  }
  return s.root;
}

std::vector<std::string> Assets::DefaultFolders() {
  const std::filesystem::path base = ExecutableFolder();
  std::vector<std::string> folders{(base / "assets").lexically_normal().string()};
  std::filesystem::path installed(NL_INSTALLED_ASSETS);
  // Normalizing folds the "..": from "/opt/game/bin/" the default gives
  // "/opt/game/share/ninelives".
  folders.push_back((installed.is_absolute() ? installed : (base / installed)).lexically_normal().string());
  return folders;
}

std::string Assets::FindRoot(std::string& tried) {
  tried.clear();
  for (const std::string& folder : DefaultFolders()) {
    if (HoldsAssets(folder)) return folder;
    tried += (tried.empty() ? "" : " or ") + folder;
  }
  return {};
}

// The first extension with a regular file wins, so the caller's order is a priority. Empty means
// that none matched.
std::string Assets::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
  const std::string base = Root() + "/" + path;
  for (const char* ext : extensions) {
    std::string full = base + ext;
    if (IsRegularFile(full)) return full;
  }
  return {};
}

std::optional<std::string> Assets::ReadFile(const std::string& fullPath) {
  // Only a regular file is read: a FIFO or a device would block or never end.
  // O_NONBLOCK keeps the open itself from waiting on a FIFO.
  int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // The type is checked on the open descriptor, not on the path, so the file checked is the file
  // read.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    // Set after the close, which could change errno itself.
    errno = EINVAL;
    return std::nullopt;
  }
  std::string bytes;
  char buffer[16384];
  bool failed = false;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal has lost nothing and is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    bytes.append(buffer, size_t(n));
  }
  // Kept before the close so that the caller sees the errno of the failed read. Bytes gathered
  // before a failure are dropped, never returned as a short file.
  const int readErrno = errno;
  ::close(fd);
  if (failed) {
    errno = readErrno;
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Assets::Text(const std::string& path) {
  std::optional<std::string> text = TryText(path);
  if (!text) Log::Warning("assets: no text asset '" + path + "' in " + Root());
  return text;
}

std::optional<std::string> Assets::TryText(const std::string& path) {
  State& s = S();
  // Provided text comes before both the cache and the folder, and is not copied into texts.
  if (auto given = s.provided.find(path); given != s.provided.end()) return given->second;
  auto hit = s.texts.find(path);
  if (hit != s.texts.end()) return hit->second;
  std::string file = Resolve(path, kTextExtensions);
  std::optional<std::string> bytes = file.empty() ? std::nullopt : ReadFile(file);
  if (!bytes) return std::nullopt;
  // Only a success is cached, so a file that appears later is found by the next call.
  s.texts.emplace(path, *bytes);
  return bytes;
}

// Nothing is stored here: each call asks the installed finder, and a failure is logged and gives
// nullptr.
SceneObject* Assets::Template(const std::string& path) {
  State& s = S();
  if (!s.templates) {
    Log::Error("assets: cannot load the template '" + path + "': no scene loader is installed");
    return nullptr;
  }
  std::string error;
  SceneObject* found = s.templates(path, error);
  if (!found) Log::Error("assets: " + error);
  return found;
}

// The two belong together: ClearCache calls forget to drop what find has built. Setting them does
// not forget earlier templates.
void Assets::SetTemplateFinder(TemplateFinder find, std::function<void()> forget) {
  State& s = S();
  s.templates = std::move(find);
  s.forgetTemplates = std::move(forget);
}

AssetStore::AssetStore() {
  // Text is built in as the kind of std::string, so Load<std::string> works with no module
  // installing a loader.
  kinds.emplace(typeid(std::string),
                std::make_unique<TypedAssetCache<std::string>>(
                    AssetKindInfo{"text", {kTextExtensions.begin(), kTextExtensions.end()}, false},
                    [](const std::string& path, std::string& error) -> std::shared_ptr<std::string> {
                      // Through TryText, so provided text is honoured here too, and the failure is
                      // not logged twice.
                      std::optional<std::string> bytes = Assets::TryText(path);
                      if (!bytes) {
                        error = "no text asset '" + path + "' in " + Assets::Root();
                        return nullptr;
                      }
                      return std::make_shared<std::string>(std::move(*bytes));
                    }));
}

void Assets::Provide(const std::string& path, std::string text) {
  State& s = S();
  s.provided[path] = std::move(text);
  s.texts.erase(path);
  // Any kind's loader may have built its object from the text at this path, so each cache drops
  // it.
  for (auto& [type, cache] : s.kinds) cache->Forget(path);
}

void Assets::ClearProvided() {
  State& s = S();
  // The caches are cleaned while the paths are still known; provided is emptied last.
  for (const auto& [path, text] : s.provided) {
    s.texts.erase(path);
    for (auto& [type, cache] : s.kinds) cache->Forget(path);
  }
  s.provided.clear();
}

// The store keeps ownership; the pointer is good until PutCache replaces or removes this type.
AssetCache* Assets::FindCache(const std::type_info& type) {
  State& s = S();
  auto it = s.kinds.find(type);
  return it == s.kinds.end() ? nullptr : it->second.get();
}

// An empty cache removes the kind, so that HasLoader and TryLoad agree.
void Assets::PutCache(const std::type_info& type, std::unique_ptr<AssetCache> cache) {
  State& s = S();
  // Replacing a cache destroys the old one with its items; assets held elsewhere by shared_ptr
  // live on.
  if (cache) s.kinds[type] = std::move(cache);
  else s.kinds.erase(type);
}

std::string Assets::NoLoader(const char* kind, const std::string& path) {
  return "no loader for assets of kind '" + std::string(kind) + "' (asked for '" + path + "')";
}

namespace {

std::string Extensions(const std::vector<std::string>& extensions) {
  std::string list;
  // Commas between, "or" before the last: ".txt, .json or .csv".
  for (size_t i = 0; i < extensions.size(); ++i)
    list += (i == 0 ? "" : i + 1 == extensions.size() ? " or " : ", ") + extensions[i];
  return list;
}

// "a sprite", "an animation clip".
std::string WithArticle(const std::string& name) {
  const bool vowel = !name.empty() && std::string_view("aeiou").find(name[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + name;
}

bool Shares(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (const auto& x : a)
    for (const auto& y : b)
      if (x == y) return true;
  return false;
}

}  // namespace

// A path with no file of the asked kind but one of another kind is a wrong
// reference (a sprite named where a clip is wanted): the message names the file
// and both kinds, so the fix is plain.
void Assets::ExplainFailure(const AssetCache& cache, const std::string& path, std::string& error) {
  // A wrong kind found replaces even the loader's own reason; otherwise that reason stands, and
  // the general message fills in only when it is empty.
  std::string wrong = WrongKind(cache.Info(), path);
  if (!wrong.empty()) error = std::move(wrong);
  else if (error.empty()) error = "no " + cache.Info().name + " asset '" + path + "' in " + Root();
}

std::string Assets::WrongKind(const AssetKindInfo& wanted, const std::string& path) {
  State& s = S();
  // Without extensions there is nothing to tell kinds apart by, and provided text stands for a
  // file of whatever kind is asked.
  if (wanted.extensions.empty() || s.provided.count(path)) return {};
  for (const auto& ext : wanted.extensions)
    if (IsRegularFile(Root() + "/" + path + ext)) return {};  // its own file, unreadable: the loader says why
  // The other kinds by name, so that the message does not depend on the order they were installed in.
  std::vector<const AssetKindInfo*> others;
  // A kind that shares an extension with the wanted one is left out, since a file of that
  // extension could belong to either.
  for (const auto& [type, other] : s.kinds)
    if (!Shares(other->Info().extensions, wanted.extensions)) others.push_back(&other->Info());
  std::sort(others.begin(), others.end(), [](auto* a, auto* b) { return a->name < b->name; });
  for (const AssetKindInfo* other : others) {
    for (const auto& ext : other->extensions) {
      const std::string file = Root() + "/" + path + ext;
      if (!IsRegularFile(file)) continue;
      // Several of the other kinds may use this extension, so all of them are named, joined by
      // "or".
      std::string kinds;
      for (const AssetKindInfo* any : others)
        if (std::find(any->extensions.begin(), any->extensions.end(), ext) != any->extensions.end())
          kinds += (kinds.empty() ? "" : " or ") + any->name;
      return "'" + path + "' is not " + WithArticle(wanted.name) + " (" + Extensions(wanted.extensions) +
             "): the file there is " + file + ", " + WithArticle(kinds);
    }
  }
  return {};
}

void Assets::Warn(const std::string& error) { Log::Warning("assets: " + error); }

// Provided texts, loaders and the root stay. Assets still held by a shared_ptr outlive this, but
// the next load builds a new object.
void Assets::ClearCache() {
  State& s = S();
  s.texts.clear();
  for (auto& [type, cache] : s.kinds) cache->Clear();
  if (s.forgetTemplates) s.forgetTemplates();
}

}  // namespace eng
