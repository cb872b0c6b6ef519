#pragma once
// Log lines of any level that contain a fragment (LogCapture matches whole lines).
#include <string>
#include <string_view>

#include "platform/base/Log.h"

namespace testing_support {

inline int MentionCount(const eng::LogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const auto& e : log.Entries()) n += e.text.find(fragment) != std::string::npos;
  return n;
}
inline bool Mentions(const eng::LogCapture& log, std::string_view fragment) { return MentionCount(log, fragment) > 0; }

}  // namespace testing_support
