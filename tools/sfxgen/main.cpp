// Nine Lives - sfxgen: renders every game sound into WAV files.
//
//   sfxgen OUTDIR   write all files into OUTDIR (created if missing)
//   sfxgen --list   print the file names, one per line
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sounds.hpp"
#include "wav.hpp"

namespace {
int usage(std::FILE* to) {
    std::fputs("usage: sfxgen OUTDIR   write every sound as a WAV file into OUTDIR\n"
               "       sfxgen --list   print the file names\n",
               to);
    return to == stdout ? 0 : 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return usage(stderr);
    const std::string arg = argv[1];
    if (arg == "--help" || arg == "-h") return usage(stdout);
    if (arg == "--list") {
        for (const auto& s : sfx::allSounds()) std::printf("%s\n", s.fileName);
        return 0;
    }
    if (!arg.empty() && arg[0] == '-') return usage(stderr);

    const std::filesystem::path outDir(arg);
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& s : sfx::allSounds()) {
        const sfx::Audio audio = s.render();
        std::string error;
        if (!sfx::writeWav(outDir / s.fileName, audio, &error)) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("sfxgen: wrote %zu files to %s\n", sfx::allSounds().size(), outDir.string().c_str());
    return 0;
}
