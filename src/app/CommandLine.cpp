/*
 * Turns the argument list into a RunOptions in one pass from left to right. ParseCommandLine fills
 * a local copy and hands it over only at the end, so a failed parse leaves the caller's options as
 * they were and sets the error text instead. The small readers above it each judge one kind of
 * value and demand that the whole text be used up; they only answer yes or no, and the parser
 * words the message. When a flag is repeated, the later value replaces the earlier one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "bot/AutoPlayer.h"

namespace app {

namespace {

// Unlike strtod, from_chars takes no leading space or plus sign, and a minus only for a signed N.
// Text such as "12x" stores 12 before the end check returns false, so out must not be used after a
// failure.
template <class N>
bool ReadInteger(std::string_view text, N& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadSeconds(const std::string& text, float& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Beyond float range the frame time would be infinite: refused like 0 and NaN.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0 ||
      v > double(std::numeric_limits<float>::max()))
    return false;
  // A tiny value such as 1e-50 is above 0 as a double but becomes 0 as a float, so the result is
  // tested again after the conversion.
  out = float(v);
  return out > 0 && std::isfinite(out);
}

bool ReadSize(std::string_view text, int& width, int& height) {
  // The split is at the first x: "1280x720" gives 1280 and 720, while a second x stays in the
  // height text and makes ReadInteger refuse it.
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ReadInteger(text.substr(0, x), width) && ReadInteger(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= 16384 && height <= 16384;
}

bool ReadDouble(std::string_view text, double& out) {
  // strtod needs a terminating null, and the view may be a piece from the middle of a longer list,
  // so it is copied first.
  const std::string copy(text);
  char* end = nullptr;
  double v = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// "never", or any of ready=SECONDS, load=SECONDS, fill=SHARE joined by commas.
bool ReadAds(std::string_view text, eng::SimulatedAdSettings& out) {
  // Parts are gathered here and copied to out only once the whole list is good.
  eng::SimulatedAdSettings ads;
  if (text == "never") {
    ads.never = true;
    out = ads;
    return true;
  }
  if (text.empty()) return false;
  while (!text.empty()) {
    // For "ready=2,fill=0.5" the first turn takes "ready=2" and leaves "fill=0.5"; the second
    // finds no comma and leaves nothing, which ends the loop. An empty part, as in
    // "ready=2,,fill=1", has no equals sign and is refused below.
    size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (comma != std::string_view::npos && text.empty()) return false;  // a trailing comma
    size_t eq = part.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = part.substr(0, eq);
    double value = 0;
    if (!ReadDouble(part.substr(eq + 1), value) || value < 0) return false;
    // A known key with a value above its bound falls through to the last else, just as an unknown
    // key does.
    if (key == "ready" && value <= 1e6) ads.ready = value;
    else if (key == "load" && value <= 1e6) ads.load = value;
    else if (key == "fill" && value <= 1) ads.fill = value;
    else return false;
  }
  out = ads;
  return true;
}

}  // namespace

const char* Usage() {
  return "usage: ninelives [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--seed N]\n"
         "                 [--input FILE] [--trace FILE] [--data-dir DIR] [--assets DIR] [--size WxH]\n"
         "                 [--screenshot FILE] [--lang NAME] [--ads ready=S,load=S,fill=P | --ads never]\n"
         "                 [--autoplay [MS]] [--autoplay-report FILE] [--record FILE]\n"
         "       ninelives --version\n";
}

bool ParseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error) {
  RunOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--headless") {
      o.headless = true;
      continue;
    }
    if (flag == "--help" || flag == "-h") {
      o.help = true;
      continue;
    }
    if (flag == "--version") {
      o.version = true;
      continue;
    }
    // The bot's reaction time in milliseconds; without a number, the bot's own.
    if (flag == "--autoplay") {
      o.autoplay = bot::AutoPlayer::kDefaultReaction;
      // The number is optional, so the next argument is looked at first: "--autoplay 150" gives
      // 0.15 s and "--autoplay --seed" keeps the default. Anything not starting with two dashes is
      // taken as the number, so "-5" ends in the range error.
      if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
        const std::string value = argv[++i];
        int ms = 0;
        if (!ReadInteger(value, ms) || ms < 0 || ms > 10000) {
          error = "the flag --autoplay takes a reaction time in milliseconds (0 to 10000), not '" + value + "'";
          return false;
        }
        o.autoplay = float(ms) / 1000.0f;
      }
      continue;
    }
    // This list and the chain of branches below must agree: a flag missing here is reported as
    // unknown, and one without a branch would have its value swallowed silently.
    const bool takesValue = flag == "--scene" || flag == "--frames" || flag == "--dt" || flag == "--seed" ||
                            flag == "--input" || flag == "--trace" || flag == "--data-dir" || flag == "--assets" ||
                            flag == "--size" || flag == "--screenshot" || flag == "--lang" ||
                            flag == "--ads" || flag == "--autoplay-report" || flag == "--record";
    if (!takesValue) {
      error = flag.rfind("--", 0) == 0 ? "unknown flag '" + flag + "'" : "unexpected argument '" + flag + "'";
      return false;
    }
    if (i + 1 >= argc) {
      error = "the flag " + flag + " needs a value";
      return false;
    }
    // The value is taken as it stands, even if it looks like a flag: "--scene --headless" asks for
    // a scene named "--headless".
    const std::string value = argv[++i];
    auto bad = [&](const char* expected) {
      error = "the flag " + flag + " takes " + expected + ", not '" + value + "'";
      return false;
    };
    if (flag == "--scene") {
      if (value.empty()) return bad("a scene name");
      o.scene = value;
    } else if (flag == "--frames") {
      int frames = 0;
      if (!ReadInteger(value, frames) || frames < 0) return bad("a number of frames (0 or more)");
      o.frames = frames;
    } else if (flag == "--dt") {
      float dt = 0;
      if (!ReadSeconds(value, dt)) return bad("a frame time in seconds above 0");
      o.dt = dt;
    } else if (flag == "--seed") {
      if (!ReadInteger(value, o.seed)) return bad("a whole number of 0 or more");
    } else if (flag == "--size") {
      if (!ReadSize(value, o.width, o.height)) return bad("a size WIDTHxHEIGHT such as 1280x720");
      o.sizeGiven = true;
    } else if (flag == "--ads") {
      if (!ReadAds(value, o.ads))
        return bad("ready=SECONDS,load=SECONDS,fill=SHARE (any of them; seconds 0 or more, a share 0..1) or never");
    } else if (value.empty()) {
      // The branches above refuse an empty value themselves; this one does it for all the plain
      // text flags below, so it has to come before them.
      return bad("a value");
    } else if (flag == "--input") {
      o.inputFile = value;
    } else if (flag == "--trace") {
      o.traceFile = value;
    } else if (flag == "--data-dir") {
      o.dataDir = value;
    } else if (flag == "--assets") {
      o.assetsDir = value;
    } else if (flag == "--screenshot") {
      o.screenshot = value;
    } else if (flag == "--lang") {
      o.language = value;
    } else if (flag == "--autoplay-report") {
      o.autoplayReport = value;
    } else if (flag == "--record") {
      o.record = value;
    }
  }
  out = std::move(o);
  return true;
}

}  // namespace app
