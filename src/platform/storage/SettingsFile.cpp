/*
 * Turns the map of settings into JSON and back, and guards the file on disk when it cannot be
 * used. Load resets the store, reads and parses; content that fails to parse is copied aside,
 * while a file that cannot be read is renamed aside. If that rename is impossible, keepExisting is
 * set and blocks Save until the next Reset or Load. Both ways of keeping a file take their name
 * from NextCorruptPath and thin out old copies only after the new one exists.
 */
#include "platform/storage/SettingsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlainFile.h"

namespace eng {

using nlohmann::json;

namespace {

// Errs towards "exists": only ENOENT counts as missing, so a denied folder still protects whatever
// may be there. lstat does not follow links, so a dangling link counts as existing too.
bool FileExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string WhyUnreadable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "it is not a regular file";
  return std::strerror(errno);
}

}  // namespace

std::vector<int> SettingsFile::KeptCorruptCopies(const std::string& path) {
  const size_t slash = path.rfind('/');
  // For "data/settings.json" the folder is "data/" and the prefix "settings.json.corrupt.".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".corrupt.";
  std::vector<int> numbers;
  std::error_code ec;
  // If the folder cannot be opened, ec takes the error, the loop does not run and the list is
  // empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    int n = 0;
    const char* digits = name.c_str() + prefix.size();
    auto [end, error] = std::from_chars(digits, name.c_str() + name.size(), n);
    // The whole suffix must be a positive int without a leading zero, so that CorruptPathOf
    // rebuilds exactly the name found. "3" counts; "0", "03", "3.bak" and a number too large for
    // int do not.
    if (error == std::errc() && end == name.c_str() + name.size() && n > 0 && digits[0] != '0') numbers.push_back(n);
  }
  // Directory order is unspecified, while the callers take the last number as the newest and
  // remove from the front.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Counts on from the highest number and leaves gaps unfilled: with 2 and 5 kept, the next is 6.
// Number order thus stays age order.
std::string SettingsFile::NextCorruptPath() const {
  const std::vector<int> kept = KeptCorruptCopies(path);
  const int newest = kept.empty() ? 0 : kept.back();
  // Past the largest number no copy is made: one is never made over another.
  return newest < std::numeric_limits<int>::max() ? CorruptPathOf(path, newest + 1) : "";
}

std::string SettingsFile::RemoveOldCopies() const {
  std::vector<int> kept = KeptCorruptCopies(path);
  std::string removed;
  // With 7 copies, i takes 0 and 1 and the newest five stay. Adding to i, rather than subtracting
  // from the unsigned size, avoids wrapping when there are fewer than five.
  for (size_t i = 0; i + kKeptCorruptCopies < kept.size(); ++i) {
    const std::string old = CorruptPathOf(path, kept[i]);
    std::error_code ec;
    // A folder kept aside with something in it is not emptied.
    if (!std::filesystem::remove(old, ec) || ec) continue;
    removed += (removed.empty() ? "'" : ", '") + old + "'";
  }
  return removed.empty() ? "" : " (the oldest kept copy " + removed + " was removed: the newest " +
                                    std::to_string(kKeptCorruptCopies) + " are kept)";
}

// The variant's type picks the section, so an int and a float of equal value stay distinct in the
// file. "ints" and "floats" are written even when empty.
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

// Sections may be absent: "{}" is a valid empty store. Apart from floats out of range, one bad
// entry rejects the whole text.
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
  // Sections come in the library's sorted order, floats, ints, strings, so a key found in several
  // keeps its last value: a text wins over a number.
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
        // 1.0 is refused here because JSON parsing makes it a float; the float section below does
        // accept a whole number such as 3.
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
  // Assigned only on success, so a failed parse leaves out untouched and Load keeps its empty
  // values.
  out = std::move(values);
  return true;
}

void SettingsFile::Load(const std::string& filePath) {
  Reset();
  // Set after Reset, which clears it, and kept even when reading fails, so that a later Save knows
  // its target.
  path = filePath;
  auto bytes = Assets::ReadFile(path);
  if (!bytes) {
    // A missing file ends here quietly, with an empty store and no warning.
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
  const std::string kept = NextCorruptPath();
  std::string error = "no number is left for a copy";
  // This copies the bytes already read and leaves the original in place until the next Save
  // replaces it.
  const bool copied = !kept.empty() && WriteNewFile(kept, *bytes, error);
  Log::Warning("settings: '" + path + "' cannot be read (" + why + "); using the defaults" +
               (copied ? "; the file is kept as '" + kept + "'" + RemoveOldCopies()
                       : "; it could not be kept as '" + kept + "' (" + error + ")"));
}

void SettingsFile::KeepUnreadable() {
  // Looked up before the rename, after which path no longer names the file.
  const std::string why = WhyUnreadable(path);
  const std::string kept = NextCorruptPath();
  // Renaming needs no read access to the file's content, so it can work where a copy could not.
  if (!kept.empty() && ::rename(path.c_str(), kept.c_str()) == 0) {
    Log::Warning("settings: cannot read '" + path + "' (" + why + "); using the defaults; the file is kept as '" +
                 kept + "'" + RemoveOldCopies());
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
  // unsaved is cleared only past this point, so a failed save still shows as unsaved.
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
