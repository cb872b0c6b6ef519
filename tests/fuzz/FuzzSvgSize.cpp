// The size an SVG declares: read in bounded time and stack, and accepted only
// when it is a finite size a picture can have.
#include <cmath>

#include "platform/render/Sprite.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  eng::Vec2 declared{0, 0};
  if (!eng::ReadSvgSize(std::string(fuzz::Text(data, size)), declared)) return 0;
  std::string error;
  if (eng::CheckPictureSize("f.svg", declared, error)) {
    if (!std::isfinite(declared.x) || !std::isfinite(declared.y) || declared.x <= 0 || declared.y <= 0)
      fuzz::Broken("an accepted size that is no size");
  } else if (error.find("f.svg") == std::string::npos) {
    fuzz::Broken("an error that does not name the file");
  }
  return 0;
}
