#pragma once
// The errors a capture holds, one a line, for a failure message.
#include <string>

#include "platform/base/Log.h"

namespace testing_support {

inline std::string ErrorsOf(const eng::LogCapture& log) {
  std::string text;
  for (const auto& e : log.Entries())
    if (e.level == eng::LogLevel::Error) text += "\n" + e.text;
  return text;
}

}  // namespace testing_support
