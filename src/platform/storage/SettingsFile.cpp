#include "platform/storage/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"

namespace eng {

using nlohmann::json;

namespace {

bool FileExists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return errno != ENOENT;
  std::fclose(f);
  return true;
}

bool WritePlain(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string SettingsFile::Serialize(const Values& values) {
  json ints = json::object(), floats = json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else floats[key] = double(std::get<float>(value));
  }
  json doc = {{"ints", ints}, {"floats", floats}};
  return doc.dump(2) + "\n";
}

bool SettingsFile::Parse(std::string_view text, Values& out, std::string& why) {
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    why = "it is not complete JSON";
    return false;
  }
  if (!doc.is_object()) {
    why = "expected an object at the top";
    return false;
  }
  Values values;
  for (auto& [section, entries] : doc.items()) {
    if (section != "ints" && section != "floats") {
      why = "unknown section '" + section + "'";
      return false;
    }
    if (!entries.is_object()) {
      why = "'" + section + "' must be an object";
      return false;
    }
    for (auto& [key, value] : entries.items()) {
      if (section == "ints") {
        if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int>::min() ||
            value.get<int64_t>() > std::numeric_limits<int>::max()) {
          why = "the integer '" + key + "' holds " + value.dump();
          return false;
        }
        values[key] = value.get<int>();
      } else {
        if (!value.is_number()) {
          why = "the float '" + key + "' holds " + value.dump();
          return false;
        }
        values[key] = value.get<float>();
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
    if (FileExists(path))
      Log::Warning("settings: cannot read '" + path + "' (" + std::strerror(errno) + "); using the defaults");
    return;
  }
  std::string why;
  if (Parse(*bytes, values, why)) return;
  const std::string kept = CorruptPathOf(path);
  bool copied = WritePlain(kept, *bytes);
  Log::Warning("settings: '" + path + "' cannot be read (" + why + "); using the defaults" +
               (copied ? "; the file is kept as '" + kept + "'" : "; it could not be kept as '" + kept + "'"));
}

bool SettingsFile::Save(std::string& error) {
  if (path.empty()) {
    error = "the store has no file";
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
}

}  // namespace eng
