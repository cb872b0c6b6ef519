// Language files: read whole, refused whole with the file and line, or cut
// short at a repeated key; no key that was added holds a NUL.
#include <cstring>

#include "localization/LanguageFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string file = "values_fr.txt";
  game::LanguageTable fields;
  try {
    game::LanguageFile::Read(fuzz::Text(data, size), file, fields);
  } catch (const game::LanguageFileError& e) {
    if (e.File() != file || e.Line() < 1) fuzz::Broken("an error without the file and line");
    const std::string named = file + ": line " + std::to_string(e.Line()) + ": ";
    if (std::strncmp(e.what(), named.c_str(), named.size()) != 0) fuzz::Broken("a message without the file and line");
    if (dynamic_cast<const game::UnreadableLanguageFile*>(&e) && !fields.empty())
      fuzz::Broken("a refused file added entries");
  }
  for (const auto& [key, text] : fields)
    if (key.find('\0') != std::string::npos || text.find('\0') != std::string::npos) fuzz::Broken("a NUL in an entry");
  return 0;
}
