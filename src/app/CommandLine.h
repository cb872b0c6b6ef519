#pragma once
// Reads the game binary's flags into RunOptions.
#include <string>

#include "app/RunOptions.h"

namespace app {

// False with a message naming the flag when a flag is unknown, lacks its value
// or has a value that cannot be read.
bool ParseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error);
const char* Usage();

}  // namespace app
