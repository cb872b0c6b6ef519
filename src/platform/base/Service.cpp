/*
 * Turns a request for an uninstalled service into a std::logic_error naming it.
 */
#include "platform/base/Service.h"

#include <stdexcept>

namespace eng {

void ThrowNoService(const char* what) {
  throw std::logic_error(std::string("no engine is running: ") + what + " belongs to an engine");
}

}  // namespace eng
