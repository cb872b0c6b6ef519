// Input scripts: read or refused with the file and line, and no byte of a bad
// line reaches the terminal raw.
#include "app/InputScript.h"
#include "platform/input/InputSettings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static eng::InputSettings buttons = [] {
    eng::InputSettings s;
    std::string e;
    eng::InputSettings::Parse(R"({"buttons": [{"name": "MainAction"}, {"name": "Pause"}]})", "input.json", s, e);
    return s;
  }();
  app::InputScript script;
  std::string error;
  if (script.Parse(fuzz::Text(data, size), "s.txt", error, &buttons)) {
    for (int frame : {1, 2, 1000}) script.Apply(frame, nullptr);
    return 0;
  }
  if (error.rfind("s.txt line ", 0) != 0) fuzz::Broken("an error without the file and line");
  for (unsigned char c : error)
    if (c < 0x20 || c >= 0x7f) fuzz::Broken("a raw byte in the message");
  return 0;
}
