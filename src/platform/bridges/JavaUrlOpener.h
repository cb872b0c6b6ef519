#pragma once
// Opens an address on a phone through the Java bridge: "mailto:" as a
// send-to intent (the mail program), web addresses as a view intent (the
// browser), both started from the host activity. What no URL holds is
// percent-encoded first (device/SafeAddress.h): the intent is built from it.
#include <string>

namespace eng {

class JavaBridge;

// False (and a warning naming the Java error) when the phone refuses it.
bool OpenUrlWithJava(JavaBridge& bridge, const std::string& url);

}  // namespace eng
