#pragma once
// Reads the game binary's flags into RunOptions. One table of flags gives the
// parser its options, `--help` its lines and the manual page its options
// section, so that none of them can miss a flag.
#include <span>
#include <string>
#include <string_view>

#include "app/RunOptions.h"

namespace app {

// One flag of the game binary.
struct Flag {
  std::string_view name;      // "--frames"
  std::string_view alias;     // "-h", or empty
  std::string_view value;     // the value's name ("N"); empty for a switch
  bool valueOptional = false; // --autoplay [MS]
  std::string_view synopsis;  // the usage's entry when it is not "NAME VALUE"
  std::string_view meaning;   // what it does, with its range and default
  std::string_view expected;  // what a refused value should have been
  // Applies the value (empty for a switch); false when it cannot be read.
  bool (*apply)(const std::string& value, RunOptions& options) = nullptr;
};

std::span<const Flag> Flags();

// False with a message naming the flag when a flag is unknown, lacks its value
// or has a value that cannot be read, or when two flags cannot go together.
bool ParseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error);

// The usage lines, printed under a refusal.
std::string Usage();
// `--help`: the usage and every flag with its meaning.
std::string HelpText();
// The manual page's synopsis and options section, in troff.
std::string ManualSynopsis();
std::string ManualOptions();

}  // namespace app
