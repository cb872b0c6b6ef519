#include "platform/assets/Assets.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/base/Service.h"

namespace eng {

namespace {

using State = AssetStore;

State& S() { return ServiceSlot<AssetStore>::Get("the asset store"); }

#ifndef NL_INSTALLED_ASSETS
#define NL_INSTALLED_ASSETS "../share/ninelives"
#endif

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? std::string(base) : std::string("./");
  if (base) SDL_free(base);
  return folder;
}

bool HoldsAssets(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder + "/scenes.json", ec);
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

constexpr std::initializer_list<const char*> kTextExtensions = {".txt", ".json", ".csv", ".xml", ".bytes"};

}  // namespace

void Assets::SetRoot(const std::string& folder) {
  State& s = S();
  s.root = folder;
  while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
  s.rootSet = true;
  ClearCache();
}

const std::string& Assets::Root() {
  State& s = S();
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
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return std::nullopt;
  }
  std::string bytes;
  char buffer[16384];
  bool failed = false;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    bytes.append(buffer, size_t(n));
  }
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
  auto hit = s.texts.find(path);
  if (hit != s.texts.end()) return hit->second;
  std::string file = Resolve(path, kTextExtensions);
  std::optional<std::string> bytes = file.empty() ? std::nullopt : ReadFile(file);
  if (!bytes) return std::nullopt;
  s.texts.emplace(path, *bytes);
  return bytes;
}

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

void Assets::SetTemplateFinder(TemplateFinder find, std::function<void()> forget) {
  State& s = S();
  s.templates = std::move(find);
  s.forgetTemplates = std::move(forget);
}

// An empty loader removes the kind, so that HasLoader and TryLoad agree.
void Assets::SetLoader(std::string_view kind, AssetLoader loader) {
  State& s = S();
  if (!loader) {
    s.loaders.erase(std::string(kind));
    return;
  }
  s.loaders[std::string(kind)] = std::move(loader);
}

bool Assets::HasLoader(std::string_view kind) {
  State& s = S();
  return kind == "text" || kind == "template" || s.loaders.find(kind) != s.loaders.end();
}

std::shared_ptr<void> Assets::TryLoad(std::string_view kind, const std::string& path, std::string& error) {
  State& s = S();
  if (kind == "template") {
    // Templates belong to the running world, not to the cache: the pointer is
    // shared without ownership.
    if (!s.templates) {
      error = "no scene loader is installed";
      return nullptr;
    }
    SceneObject* t = s.templates(path, error);
    return t ? std::shared_ptr<void>(std::shared_ptr<void>(), t) : nullptr;
  }
  auto key = std::make_pair(std::string(kind), path);
  auto hit = s.loaded.find(key);
  if (hit != s.loaded.end()) return hit->second;
  std::shared_ptr<void> asset;
  if (kind == "text") {
    std::string file = Resolve(path, kTextExtensions);
    auto bytes = file.empty() ? std::nullopt : ReadFile(file);
    if (bytes) asset = std::make_shared<std::string>(std::move(*bytes));
    else error = "no text asset '" + path + "' in " + Root();
  } else {
    auto loader = s.loaders.find(kind);
    if (loader == s.loaders.end()) {
      error = "no loader for assets of kind '" + std::string(kind) + "' (asked for '" + path + "')";
      return nullptr;
    }
    asset = loader->second(path, error);
    if (!asset && error.empty()) error = "no " + std::string(kind) + " asset '" + path + "' in " + Root();
  }
  if (asset) s.loaded.emplace(std::move(key), asset);
  return asset;
}

std::shared_ptr<void> Assets::Load(std::string_view kind, const std::string& path) {
  std::string error;
  auto asset = TryLoad(kind, path, error);
  if (!asset) Log::Warning("assets: " + error);
  return asset;
}

void Assets::ClearCache() {
  State& s = S();
  s.texts.clear();
  s.loaded.clear();
  if (s.forgetTemplates) s.forgetTemplates();
}

}  // namespace eng
