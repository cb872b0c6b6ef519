/*
 * Hands out the build's NL_VERSION text; compilation stops without that macro.
 */
#include "app/Version.h"

#ifndef NL_VERSION
#error "NL_VERSION comes from the build's project version"
#endif

namespace app {
const char* Version() { return NL_VERSION; }
}  // namespace app
