#include "platform/storage/Settings.h"

#include <cmath>

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cmath>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/base/Service.h"
#include "platform/storage/Persistence.h"
#include "platform/storage/SettingsFile.h"

namespace eng {

namespace {

constexpr const char* kFileName = "settings.json";

// The store of the running engine, which owns it (see base/Service.h).
SettingsFile& Store() { return ServiceSlot<SettingsFile>::Get("the settings store"); }

template <class T>
T Read(std::string_view key, const T& fallback) {
  const auto& values = Store().values;
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : fallback;
}

template <class T>
void Write(std::string_view key, T value) {
  auto& values = Store().values;
  auto it = values.find(key);
  // The key is copied into a string only on first insertion. A later write replaces the value
  // together with its type, so SetFloat on an int key turns it into a float.
  if (it == values.end()) values.emplace(std::string(key), value);
  else it->second = value;
  Store().unsaved = true;
}

}  // namespace

int Settings::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }
float Settings::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
void Settings::SetInt(std::string_view key, int value) { Write<int>(key, value); }
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue));
}
void Settings::SetString(std::string_view key, std::string_view value) { Write<std::string>(key, std::string(value)); }
void Settings::SetFloat(std::string_view key, float value) {
  // NaN or infinity has no JSON form: stored, it would spoil the file.
  if (!std::isfinite(value)) {
    Log::Warning("settings: the float '" + std::string(key) + "' is not stored: " + std::to_string(value) +
                 " is not a finite number");
    return;
  }
  Write<float>(key, value);
}

bool Settings::HasKey(std::string_view key) {
  const auto& values = Store().values;
  return values.find(key) != values.end();
}

void Settings::DeleteKey(std::string_view key) {
  auto& values = Store().values;
  auto it = values.find(key);
  // Deleting an absent key must not mark the store as changed.
  if (it == values.end()) return;
  values.erase(it);
  Store().unsaved = true;
}

void Settings::DeleteAll() {
  Store().values.clear();
  Store().unsaved = true;
}

bool Settings::Save() {
  SettingsFile& store = Store();
  if (store.path.empty()) return false;
  std::string error;
  if (store.Save(error)) {
    Persistence::Flush();
    return true;
  }
  Log::Error("settings: not saved: " + error + "; the previous file is unchanged");
  return false;
}

void Settings::Open(const std::string& folder) {
  std::string dir = folder.empty() ? UserFolder() : folder;
  if (dir.empty()) {
    Log::Warning("settings: this platform has no data folder; settings are kept until the game ends");
    Store().Reset();
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failure here is only logged: Load still runs and records the path, so a later Save can try
  // it.
  if (ec) Log::Warning("settings: cannot create the folder '" + dir + "': " + ec.message());
  // The early return above guarantees that dir is not empty, as back() requires. "saves" and
  // "saves/" both end up as "saves/settings.json".
  if (dir.back() != '/') dir += '/';
  Store().Load(dir + kFileName);
}

// Changes that were not saved are discarded here.
void Settings::Close() { Store().Reset(); }

const std::string& Settings::FilePath() { return Store().path; }

bool Settings::Unsaved() { return Store().unsaved; }

// `folder` is the new data folder (SDL made it, so it is there and, on a first
// start, empty). The folder of earlier versions sits beside it as
// "NineLives/NineLives"; it is moved into place when the new one holds nothing.
std::string Settings::MoveOldFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path now = folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
  const fs::path oldParent = now.parent_path() / "NineLives";
  const fs::path old = oldParent / "NineLives";
  if (!fs::is_directory(old, ec)) return folder;
  if (!fs::is_empty(now, ec) || ec) return folder;  // already moved, or written since: the new one holds
  fs::remove(now, ec);
  fs::rename(old, now, ec);
  if (ec) {
    Log::Warning("settings: cannot move the data folder '" + old.string() + "' to '" + now.string() +
                 "' (" + ec.message() + "); it stays in use where it is");
    return old.string() + "/";
  }
  fs::remove(oldParent, ec);  // only when empty
  Log::Info("settings: the data folder moved from '" + old.string() + "' to '" + now.string() + "'");
  return folder;
}

// Asked by the log and by the store: the move and its word happen once.
std::string Settings::UserFolder() {
  static const std::string folder = [] {
    char* pref = SDL_GetPrefPath("", "ninelives");
    if (!pref) return std::string();
    std::string made = pref;
    SDL_free(pref);
    return MoveOldFolder(made);
  }();
  return folder;
}

}  // namespace eng
