/*
 * Formats a Java error's text and finds the current bridge through its service slot.
 */
#include "platform/bridges/JavaBridge.h"

#include "platform/base/Service.h"

namespace eng {

// The base is built first, so it reads the strings before the members move them away.
JavaError::JavaError(std::string javaClass, std::string message, std::string method, std::string signature)
    : std::runtime_error("java: " + javaClass + (message.empty() ? "" : ": " + message) + " (in " + method +
                         signature + ")"),
      javaClass_(std::move(javaClass)),
      message_(std::move(message)),
      method_(std::move(method)),
      signature_(std::move(signature)) {}

JavaBridge* JavaBridge::Current() { return ServiceSlot<JavaBridge>::Find(); }

}  // namespace eng
