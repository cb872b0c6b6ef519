#pragma once
// The data ICU reads for letter case, bidirectional text and line breaks. The
// desktop's ICU has it built in; the browser build ships a filtered copy as
// "icu/icudtNNl.dat" in the asset folder, handed to ICU before its first use.
#include <string>

namespace eng {

class IcuData {
 public:
  // Uses the asset folder's data file when it has one (once per process:
  // ICU keeps the first data it is given). False when a file is there but
  // cannot be used, which the log says.
  static bool UseAssetCopy(const std::string& assetsRoot);
  static std::string FileName();  // "icudt72l.dat"
};

}  // namespace eng
