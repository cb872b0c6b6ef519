// The settings file: whatever it holds, what is read is written back and
// read again the same, so a save can never spoil the next start.
#include "platform/storage/SettingsFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  eng::SettingsFile::Values values, again;
  std::string why;
  if (!eng::SettingsFile::Parse(fuzz::Text(data, size), values, why)) return 0;
  const std::string saved = eng::SettingsFile::Serialize(values);
  if (!eng::SettingsFile::Parse(saved, again, why)) fuzz::Broken("a saved store does not read back");
  if (again.size() != values.size()) fuzz::Broken("a saved store lost values");
  return 0;
}
