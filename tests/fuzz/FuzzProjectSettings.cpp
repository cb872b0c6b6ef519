// project.json: read or refused with the file named, the defaults untouched.
#include <cmath>

#include "platform/scene/ProjectSettings.h"
#include "FuzzSupport.h"

// Parses the input as project settings, then checks either the refusal's message or the accepted
// numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  eng::ProjectSettings s;
  std::string error;
  if (!eng::ProjectSettings::Parse(std::string(fuzz::Text(data, size)), "project.json", s, error)) {
    if (error.rfind("project.json: ", 0) != 0) fuzz::Broken("an error that does not name the file");
    return 0;
  }
  // The form !(x > 0) also catches NaN, which x <= 0 would let through.
  if (!(s.fixedStep > 0) || !std::isfinite(s.fixedStep) || !std::isfinite(s.gravity.x) || !std::isfinite(s.gravity.y))
    fuzz::Broken("a setting that does not fit its field");
  return 0;
}
