#pragma once
// An address as the platform's opener may take it: every byte that no URL
// holds (RFC 3986: letters, digits and -._~:/?#[]@!$&'()*+,;= and % before two
// hex digits) is percent-encoded, so that a quote, a backtick, a space, a
// control character or a non-ASCII byte reaches no handler raw. A mail
// address's own characters outside that set (RFC 5321 allows ` { | } ^ in its
// local part) are encoded too, as a mailto: address writes them. Addresses
// that hold only those characters come back unchanged, so encoding twice is
// encoding once.
#include <string>
#include <string_view>

namespace eng {

std::string SafeAddress(std::string_view address);

}  // namespace eng
