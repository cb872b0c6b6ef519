// Fills the manual page's synopsis and options from the game binary's table of
// flags: ManPage TEMPLATE OUT replaces the lines @NL_MAN_SYNOPSIS@ and
// @NL_MAN_OPTIONS@ of TEMPLATE.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nl_manpage TEMPLATE OUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "nl_manpage: cannot read %s\n", argv[1]);
    return 2;
  }
  std::ostringstream page;
  int filled = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == "@NL_MAN_SYNOPSIS@") {
      page << app::ManualSynopsis();
      ++filled;
    } else if (line == "@NL_MAN_OPTIONS@") {
      page << app::ManualOptions();
      ++filled;
    } else {
      page << line << '\n';
    }
  }
  if (filled != 2) {
    std::fprintf(stderr, "nl_manpage: %s lacks a line @NL_MAN_SYNOPSIS@ or @NL_MAN_OPTIONS@\n", argv[1]);
    return 2;
  }
  const std::string out = argv[2], temporary = out + ".new";
  std::ofstream(temporary) << page.str();
  if (std::rename(temporary.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "nl_manpage: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
