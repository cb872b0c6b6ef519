/*
 * Loads ICU's data file from the asset folder into memory that lasts as long as the process and
 * registers it with ICU.
 */
#include "platform/device/IcuData.h"

#include <unicode/udata.h>
#include <unicode/uvernum.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/Log.h"

namespace eng {

std::string IcuData::FileName() { return "icudt" + std::to_string(U_ICU_VERSION_MAJOR_NUM) + "l.dat"; }

bool IcuData::UseAssetCopy(const std::string& assetsRoot) {
  // ICU keeps a pointer into this buffer and does not copy it, so it must not be changed or freed
  // once accepted. Being non-empty also marks the work as done: later calls return true whatever
  // folder they name.
  static std::vector<char> data;  // ICU reads it for the life of the process
  if (!data.empty()) return true;
  const std::filesystem::path file = std::filesystem::path(assetsRoot) / "icu" / FileName();
  std::error_code ec;
  // No file is no failure: ICU then goes on with the data it already has.
  if (assetsRoot.empty() || !std::filesystem::is_regular_file(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  UErrorCode status = U_ZERO_ERROR;
  if (!data.empty()) udata_setCommonData(data.data(), &status);
  if (!data.empty() && U_SUCCESS(status)) return true;
  Log::Error("text: cannot use the text data " + file.string() + " (" +
             (data.empty() ? std::string("unreadable") : u_errorName(status)) +
             "); letter case, right-to-left text and line breaks fall back to the simplest rules");
  // Emptied so that a later call tries again instead of taking the rejected data as loaded.
  data.clear();
  return false;
}

}  // namespace eng
