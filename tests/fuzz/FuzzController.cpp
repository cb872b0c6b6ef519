// Controller files: read with clips that exist; any problem names the file.
#include "platform/animation/ControllerAsset.h"
#include "platform/animation/ControllerReader.h"
#include "FuzzSupport.h"

// Reads the input as a controller file and traps when a controller is returned together with
// reported problems.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static auto clip = std::make_shared<eng::Clip>();
  std::vector<std::string> errors;
  auto asset = eng::ControllerReader::Read(
      fuzz::Text(data, size), "ctl/f", "ctl/f.json",
      [](const std::string& path) -> std::shared_ptr<const eng::Clip> {
        // A path containing "missing" gets null, so an input can reach the handling of an absent
        // clip; other paths share one empty clip.
        return path.find("missing") == std::string::npos ? clip : nullptr;
      },
      errors);
  if (asset && !errors.empty()) fuzz::Broken("a controller with problems was given");
  return 0;
}
