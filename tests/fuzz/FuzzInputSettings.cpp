// input.json: read or refused with the file named.
#include "platform/input/InputSettings.h"
#include "FuzzSupport.h"

// Parses the input as button settings and traps when a refusal carries a message that does not
// mention input.json anywhere in it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  eng::InputSettings s;
  std::string error;
  if (!eng::InputSettings::Parse(std::string(fuzz::Text(data, size)), "input.json", s, error) &&
      error.find("input.json") == std::string::npos)
    fuzz::Broken("an error that does not name the file");
  return 0;
}
