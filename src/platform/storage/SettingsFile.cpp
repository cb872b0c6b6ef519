#include "platform/storage/SettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"

namespace eng {

using nlohmann::json;

namespace {

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string WhyUnreadable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "it is not a regular file";
  return std::strerror(errno);
}

bool WritePlain(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string SettingsFile::Serialize(const Values& values) {
  json ints = json::object(), floats = json::object(), strings = json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else if (const std::string* text = std::get_if<std::string>(&value)) strings[key] = *text;
    else if (std::isfinite(std::get<float>(value))) floats[key] = double(std::get<float>(value));
    // A non-finite float would be written as null and spoil the whole file.
  }
  // A key or text that is not valid UTF-8 is written with replacement
  // characters rather than failing the save.
  json doc = {{"ints", ints}, {"floats", floats}};
  if (!strings.empty()) doc["strings"] = strings;
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool SettingsFile::Parse(std::string_view text, Values& out, std::string& why, std::vector<std::string>* dropped) {
  json doc;
  std::string error;
  if (!ParseJsonFile(text, "settings", doc, error)) {
    why = "it is not complete JSON: " + error.substr(error.find(": ") + 2);
    return false;
  }
  if (!doc.is_object()) {
    why = "expected an object at the top";
    return false;
  }
  Values values;
  for (auto& [section, entries] : doc.items()) {
    if (section != "ints" && section != "floats" && section != "strings") {
      why = "unknown section '" + section + "'";
      return false;
    }
    if (!entries.is_object()) {
      why = "'" + section + "' must be an object";
      return false;
    }
    for (auto& [key, value] : entries.items()) {
      if (section == "strings") {
        if (!value.is_string()) {
          why = "the text '" + key + "' holds " + value.dump(-1, ' ', false, json::error_handler_t::replace);
          return false;
        }
        values[key] = value.get<std::string>();
      } else if (section == "ints") {
        int i = 0;
        if (!value.is_number_integer() || !JsonInt(value, i)) {
          why = "the integer '" + key + "' holds " + value.dump(-1, ' ', false, json::error_handler_t::replace);
          return false;
        }
        values[key] = i;
      } else {
        if (!value.is_number()) {
          why = "the float '" + key + "' holds " + value.dump(-1, ' ', false, json::error_handler_t::replace);
          return false;
        }
        float f = 0;
        // A number beyond float range is left out alone: the other values stand.
        if (!JsonFloat(value, f)) {
          if (dropped) dropped->push_back(key);
          continue;
        }
        values[key] = f;
      }
    }
  }
  out = std::move(values);
  return true;
}

void SettingsFile::Load(const std::string& filePath) {
  Reset();
  path = filePath;
  auto bytes = Assets::ReadFile(path);
  if (!bytes) {
    if (FileExists(path)) KeepUnreadable();
    return;
  }
  std::string why;
  std::vector<std::string> dropped;
  if (Parse(*bytes, values, why, &dropped)) {
    for (const std::string& key : dropped)
      Log::Warning("settings: the float '" + key + "' in '" + path + "' is beyond float range; it is left out");
    return;
  }
  const std::string kept = CorruptPathOf(path);
  bool copied = WritePlain(kept, *bytes);
  Log::Warning("settings: '" + path + "' cannot be read (" + why + "); using the defaults" +
               (copied ? "; the file is kept as '" + kept + "'" : "; it could not be kept as '" + kept + "'"));
}

void SettingsFile::KeepUnreadable() {
  const std::string why = WhyUnreadable(path);
  const std::string kept = CorruptPathOf(path);
  if (::rename(path.c_str(), kept.c_str()) == 0) {
    Log::Warning("settings: cannot read '" + path + "' (" + why + "); using the defaults; the file is kept as '" +
                 kept + "'");
    return;
  }
  // It can be neither read nor moved: saving would replace what it holds.
  keepExisting = true;
  Log::Warning("settings: cannot read '" + path + "' (" + why + ") nor keep it as '" + kept +
               "'; using the defaults, and settings will not be saved over it");
}

bool SettingsFile::Save(std::string& error) {
  if (path.empty()) {
    error = "the store has no file";
    return false;
  }
  if (keepExisting) {
    error = "the existing file '" + path + "' could not be read and is left as it is";
    return false;
  }
  if (!AtomicFile::Write(path, Serialize(values), error)) return false;
  unsaved = false;
  return true;
}

void SettingsFile::Reset() {
  values.clear();
  path.clear();
  unsaved = false;
  keepExisting = false;
}

}  // namespace eng
