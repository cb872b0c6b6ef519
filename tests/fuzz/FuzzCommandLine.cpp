// The command line: arguments split at newlines; parsed or refused, and a
// frame time that is accepted is a finite number above 0.
#include <cmath>
#include <vector>

#include "app/CommandLine.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::vector<std::string> args = {"ninelives"};
  std::string current;
  for (char c : fuzz::Text(data, size)) {
    if (c == '\n') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  args.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  app::RunOptions options;
  std::string error;
  if (!app::ParseCommandLine(int(argv.size()), argv.data(), options, error)) return 0;
  if (options.dt && (!(*options.dt > 0) || !std::isfinite(*options.dt))) fuzz::Broken("a frame time that is no time");
  if (options.frames && *options.frames < 0) fuzz::Broken("a negative frame count");
  return 0;
}
