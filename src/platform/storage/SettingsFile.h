#pragma once
// The settings store's file: one JSON object with the integers, the floats and
// (when there are any) the texts
//   {"ints": {"soundOn": 1}, "floats": {"highscore": 1520.5}, "strings": {"language": "German"}}
// A missing file is an empty store. A file that cannot be read (truncated,
// garbage, wrong types) gives the defaults, a warning naming the file, and is
// kept beside it as a numbered copy, "settings.json.corrupt.N" (N one more than
// the newest so far; the five newest are kept, the oldest removed first, and the
// warning names both). A file that exists but cannot be read (permissions, not
// a regular file) is moved aside to the next such name; when even that fails,
// saves are refused so that it is never replaced. A float
// beyond float range is left out with a warning; non-finite floats are never
// written. Saving goes through AtomicFile.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class SettingsFile {
 public:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // Reads the file at path (and remembers it for Save).
  void Load(const std::string& path);
  // Writes every value; false with the reason in error.
  bool Save(std::string& error);
  // Forgets the values and the file.
  void Reset();

  static std::string Serialize(const Values& values);
  // False with what is wrong in why; floats beyond float range are left out
  // and their keys added to dropped.
  static bool Parse(std::string_view text, Values& out, std::string& why,
                    std::vector<std::string>* dropped = nullptr);
  static std::string CorruptPathOf(const std::string& path, int n) { return path + ".corrupt." + std::to_string(n); }
  // The numbers of the corrupt copies kept beside path, oldest first.
  static std::vector<int> KeptCorruptCopies(const std::string& path);
  static constexpr int kKeptCorruptCopies = 5;

  Values values;
  std::string path;
  bool unsaved = false;
  bool keepExisting = false;  // an unreadable file that could not be moved aside

 private:
  void KeepUnreadable();
  // The name of the next copy; after it is kept, RemoveOldCopies says which went.
  std::string NextCorruptPath() const;
  std::string RemoveOldCopies() const;
};

}  // namespace eng
