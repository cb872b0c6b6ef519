/*
 * Turns the program's arguments into RunOptions and writes the usage, help and manual texts, all
 * driven by the kFlags table. ParseCommandLine lets CLI11 split the line, then hands each
 * occurrence of a flag to that row's apply function, which uses the small Read helpers to check
 * the text and store it. CheckTogether runs last, since it needs the finished options. The text
 * functions walk the same table: Usage and HelpText lay words out through Wrap, while the Manual
 * functions escape them through Troff. The table is constant and no other state is shared, so
 * calls may come in any order.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "bot/AutoPlayer.h"

namespace app {

namespace {

// Succeeds when the number fills the whole text: "12" reads, while "12x", " 12", "+12" and a
// number too big for N are refused. With "12x" `out` already holds 12 when false comes back, so a
// caller must drop it on failure.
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
  // Narrowing can still round a tiny value such as 1e-60 down to 0, so the float is tested again
  // after the conversion.
  out = float(v);
  return out > 0 && std::isfinite(out);
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" as the
// height, which ReadInteger refuses. A failure can leave one side already written.
bool ReadSize(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ReadInteger(text.substr(0, x), width) && ReadInteger(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= 16384 && height <= 16384;
}

// strtod needs a terminated string and a view into a longer list has none, hence the copy. Zero
// and negative numbers pass, so range checks are the caller's; "inf" and "nan" do not.
bool ReadDouble(std::string_view text, double& out) {
  const std::string copy(text);
  char* end = nullptr;
  double v = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// "never", or any of ready=SECONDS, load=SECONDS, fill=SHARE joined by commas.
bool ReadAds(std::string_view text, eng::SimulatedAdSettings& out) {
  // Starts from the defaults, so keys left out keep theirs, and `out` changes only on success. A
  // second --ads therefore replaces the first whole instead of adding to it.
  eng::SimulatedAdSettings ads;
  if (text == "never") {
    ads.never = true;
    out = ads;
    return true;
  }
  if (text.empty()) return false;
  // Takes one part per turn: "ready=2,fill=0.5" gives "ready=2" and leaves "fill=0.5", which has
  // no comma, so the rest becomes empty and the loop ends. A key given twice keeps its last value.
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (comma != std::string_view::npos && text.empty()) return false;  // a trailing comma
    size_t eq = part.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = part.substr(0, eq);
    double value = 0;
    if (!ReadDouble(part.substr(eq + 1), value) || value < 0) return false;
    // The bound is part of each condition, so "fill=2" falls through to the final else and is
    // refused just like an unknown key.
    if (key == "ready" && value <= 1e6) ads.ready = value;
    else if (key == "load" && value <= 1e6) ads.load = value;
    else if (key == "fill" && value <= 1) ads.fill = value;
    else return false;
  }
  out = ads;
  return true;
}

// A flag whose value is any text but the empty one.
template <std::string RunOptions::*field>
bool SetText(const std::string& value, RunOptions& o) {
  if (value.empty()) return false;
  o.*field = value;
  return true;
}

// The member is a template argument, so every switch gets a plain function that fits Flag::apply,
// which cannot carry captured state.
template <bool RunOptions::*field>
bool SetSwitch(const std::string&, RunOptions& o) {
  o.*field = true;
  return true;
}

// Rows follow the field order of Flag, and their order here is the order in the usage, the help
// and the manual. An empty value name makes a row a switch. The lambdas must capture nothing,
// because apply is a plain function pointer. Rules that involve two flags belong in CheckTogether.
const Flag kFlags[] = {
    {"--headless", "", "", false, "",
     "Runs without a window or sound at a fixed frame time (1/60 s unless --dt gives one); draws no frames.", "",
     SetSwitch<&RunOptions::headless>},
    {"--scene", "", "NAME", false, "", "Opens the named scene of the scene list instead of the first.",
     "a scene name", SetText<&RunOptions::scene>},
    {"--frames", "", "N", false, "", "Runs N frames (0 or more), then exits.", "a number of frames (0 or more)",
     [](const std::string& v, RunOptions& o) {
       // Zero is accepted and differs from not giving the flag: with --frames 0,
       // GameSession::FramesDone is true before the first frame.
       int frames = 0;
       if (!ReadInteger(v, frames) || frames < 0) return false;
       o.frames = frames;
       return true;
     }},
    {"--dt", "", "SECONDS", false, "", "Fixes the frame time, in seconds above 0 (headless default 1/60).",
     "a frame time in seconds above 0",
     [](const std::string& v, RunOptions& o) {
       float dt = 0;
       if (!ReadSeconds(v, dt)) return false;
       o.dt = dt;
       return true;
     }},
    {"--seed", "", "N", false, "", "Seeds the random numbers: a whole number from 0 to 18446744073709551615 (default 1).",
     "a whole number of 0 or more", [](const std::string& v, RunOptions& o) { return ReadInteger(v, o.seed); }},
    {"--input", "", "FILE", false, "",
     "Plays a script of presses, one command a line (FRAME down|up|tap BUTTON, FRAME key|pad down|up|tap NAME, "
     "FRAME pointer down|up X Y).",
     "a value", SetText<&RunOptions::inputFile>},
    {"--trace", "", "FILE", false, "", "Writes what happens, frame by frame, as JSON Lines.", "a value",
     SetText<&RunOptions::traceFile>},
    {"--data-dir", "", "DIR", false, "",
     "Keeps the settings, the best run and the log in DIR instead of the user's data folder.", "a value",
     SetText<&RunOptions::dataDir>},
    {"--assets", "", "DIR", false, "", "Reads the game's assets from DIR instead of looking beside the binary.",
     "a value", SetText<&RunOptions::assetsDir>},
    {"--size", "", "WxH", false, "",
     "The window's (or the headless screen's) size in pixels, each side 1 to 16384 (default 1280x720); wins over the "
     "stored window size.",
     "a size WIDTHxHEIGHT such as 1280x720",
     [](const std::string& v, RunOptions& o) {
       if (!ReadSize(v, o.width, o.height)) return false;
       // Records that the size was asked for, so that a typed 1280x720 can be told from the same
       // default.
       o.sizeGiven = true;
       return true;
     }},
    {"--screenshot", "", "FILE", false, "", "With --frames N, saves frame N as PNG and exits.", "a value",
     SetText<&RunOptions::screenshot>},
    {"--lang", "", "NAME", false, "",
     "Stands in for the device's language: a name such as German or a code such as de.", "a value",
     SetText<&RunOptions::language>},
    {"--ads", "", "ready=S,load=S,fill=P|never", false, "--ads ready=S,load=S,fill=P | --ads never",
     "Selects the simulated ad network (without it the desktop has none: no advert ever loads), any of: seconds until it is ready (0 to 1000000, default 1.5), seconds a load "
     "takes (0 to 1000000, default 3), the share of loads that bring an advert (0 to 1, default 1); or never: it "
     "never becomes ready.",
     "ready=SECONDS,load=SECONDS,fill=SHARE (any of them; seconds 0 or more, a share 0..1) or never",
     [](const std::string& v, RunOptions& o) { return ReadAds(v, o.ads); }},
    {"--autoplay", "", "MS", true, "",
     "A bot plays, reacting in MS milliseconds (0 to 10000; 150 without a number); headless it stops at game "
     "over.",
     "a reaction time in milliseconds (0 to 10000)",
     [](const std::string& v, RunOptions& o) {
       // The default goes in first, so a bare --autoplay is complete at the empty test. A number
       // is stored in seconds: 200 becomes 0.2.
       o.autoplay = bot::AutoPlayer::kDefaultReaction;
       if (v.empty()) return true;
       int ms = 0;
       if (!ReadInteger(v, ms) || ms < 0 || ms > 10000) return false;
       o.autoplay = float(ms) / 1000.0f;
       return true;
     }},
    {"--autoplay-jitter", "", "MS", false, "",
     "Moves each of the bot's presses early or late by a seeded draw within MS milliseconds (0 to 1000), as a "
     "person's timing wanders; the street's own draws stay the same. Needs --autoplay.",
     "a timing error in milliseconds (0 to 1000)",
     [](const std::string& v, RunOptions& o) {
       int ms = 0;
       if (!ReadInteger(v, ms) || ms < 0 || ms > 1000) return false;
       // Kept in seconds like the reaction time: 25 becomes 0.025. CheckTogether treats 0 as no
       // jitter at all.
       o.autoplayJitter = float(ms) / 1000.0f;
       return true;
     }},
    {"--autoplay-report", "", "FILE", false, "", "Writes what the bot met as JSON at the end of the run.",
     "a value", SetText<&RunOptions::autoplayReport>},
    {"--record", "", "FILE", false, "",
     "Writes everything a window run reacted to as an input script that --input replays headless.", "a value",
     SetText<&RunOptions::record>},
    {"--frame-cap", "", "N", false, "",
     "A window runs at most N frames a second (1 to 1000) instead of the display's rate; with --dt, a scripted "
     "window run goes faster than real time.",
     "a number of frames a second (1 to 1000)",
     [](const std::string& v, RunOptions& o) {
       // Zero is refused because a stored frameCap of 0 means that no cap was given; GameSession
       // then leaves vsync on.
       int cap = 0;
       if (!ReadInteger(v, cap) || cap < 1 || cap > 1000) return false;
       o.frameCap = cap;
       return true;
     }},
    {"--help", "-h", "", false, "", "Prints this list of flags and exits.", "", SetSwitch<&RunOptions::help>},
    {"--version", "", "", false, "", "Prints the version and exits.", "", SetSwitch<&RunOptions::version>},
};

// Matches the whole name or alias. Without the test for an empty alias, an empty name would match
// the first row that has none. The pointer stays good for the whole run, as the table is static.
const Flag* FindFlag(std::string_view name) {
  for (const Flag& f : kFlags)
    if (f.name == name || (!f.alias.empty() && f.alias == name)) return &f;
  return nullptr;
}

// The flag an argument names, "--scene=Street" included.
const Flag* FlagOfArgument(std::string_view arg) {
  return FindFlag(arg.substr(0, arg.find('=')));
}

// Always returns false, so that a check can set its message and fail in one statement.
bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Flags that each read well but cannot go together. A flag that cannot take
// effect in this run is refused, not ignored: the run would otherwise end as
// if it had done what was asked.
bool CheckTogether(const RunOptions& o, std::string& error) {
  // Help and version pass whatever else was given, but each value on the line must still have read
  // well, since apply has run by now.
  if (o.help || o.version) return true;
  if (o.headless && !o.screenshot.empty()) return Refuse(error, "--screenshot needs the window (run without --headless)");
  if (!o.screenshot.empty() && !o.frames) return Refuse(error, "--screenshot needs --frames N (the frame to save)");
  if (o.headless && o.frameCap) return Refuse(error, "--frame-cap needs the window (run without --headless)");
  if (o.headless && !o.record.empty())
    return Refuse(error, "--record needs the window (run without --headless): a headless run has no input of its own "
                         "to record");
  if (!o.autoplayReport.empty() && !o.autoplay)
    return Refuse(error, "--autoplay-report needs --autoplay (the report says what the bot met)");
  if (o.autoplayJitter > 0 && !o.autoplay)
    return Refuse(error, "--autoplay-jitter needs --autoplay (the error moves the bot's presses)");
  return true;
}

// Gives "--headless" for a switch, "--frames N" for a needed value and "--autoplay [MS]" for an
// optional one. A synopsis of the row's own wins over all three.
std::string SynopsisEntry(const Flag& f) {
  if (!f.synopsis.empty()) return std::string(f.synopsis);
  if (f.value.empty()) return std::string(f.name);
  if (f.valueOptional) return std::string(f.name) + " [" + std::string(f.value) + "]";
  return std::string(f.name) + " " + std::string(f.value);
}

// These flags are left out of the bracketed list because Usage and ManualSynopsis write them by
// hand as separate forms. Another such flag has to be added in all three places.
bool StandsAlone(const Flag& f) { return f.name == "--help" || f.name == "--version"; }

// Words laid out after `first` in lines of at most `width` columns, each line
// after the first starting with `indent`.
std::string Wrap(std::string_view first, const std::vector<std::string>& words, size_t width,
                 const std::string& indent) {
  // Only the text after the last newline of `first` counts towards the width. Without a newline
  // rfind gives npos, and npos + 1 wraps to 0, which takes the whole text.
  std::string out(first), line(first.substr(first.rfind('\n') + 1));
  bool lineEmpty = false;
  for (const std::string& w : words) {
    // With a width of 104 and a line of 100, a word of 3 letters just fits (100 + 1 + 3) and one
    // of 4 moves down. A word wider than a whole line is written anyway, since a fresh line is not
    // broken again.
    if (!lineEmpty && line.size() + 1 + w.size() > width) {
      out += "\n" + indent;
      line = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      line += ' ';
    }
    out += w;
    line += w;
    lineEmpty = false;
  }
  return out + "\n";
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    // Skips the empty pieces that leading or doubled spaces would give.
    if (end > i) words.emplace_back(text.substr(i, end - i));
    i = end + 1;
  }
  return words;
}

// troff's hyphen is not a minus: flags are written with \- so that they can be
// copied and searched for.
std::string Troff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '-') out += "\\-";
    else if (c == '\\') out += "\\e";
    else out += c;
  }
  // A line starting with a dot or an apostrophe is a request to troff and would vanish from the
  // page; the zero-width \& in front makes it text.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::span<const Flag> Flags() { return kFlags; }

std::string Usage() {
  // Each bracketed entry counts as one word for Wrap, so "[--frames N]" is not split across lines.
  std::vector<std::string> entries;
  for (const Flag& f : kFlags)
    if (!StandsAlone(f)) entries.push_back("[" + SynopsisEntry(f) + "]");
  // 17 is the length of "usage: ninelives " with its last space, so continued lines start under
  // the first entry.
  std::string usage = Wrap("usage: ninelives", entries, 104, std::string(17, ' '));
  return usage + "       ninelives --help\n       ninelives --version\n";
}

std::string HelpText() {
  std::string out = Usage() + "\nFlags:\n";
  constexpr size_t kColumn = 26;
  const std::string indent(kColumn, ' ');
  for (const Flag& f : kFlags) {
    std::string head = "  ";
    if (!f.alias.empty()) head += std::string(f.alias) + ", ";
    head += f.name;
    if (!f.value.empty()) head += f.valueOptional ? " [" + std::string(f.value) + "]" : " " + std::string(f.value);
    // A long head takes a line of its own; the meanings stay in one column.
    head += head.size() + 2 > kColumn ? "\n" + indent : std::string(kColumn - head.size(), ' ');
    // Wrap puts a space before its first word, so one is taken off here. "  --frames N" is 12
    // long, is padded to 26 and cut to 25, and the meaning then starts at column 26 as on the
    // wrapped lines.
    head.pop_back();
    out += Wrap(head, SplitWords(f.meaning), 104, indent);
  }
  return out;
}

// The .RB, .RI and .IR macros alternate fonts between their arguments: brackets come out roman,
// flags bold and values italic. A flag with a value spans two macro lines, the second closing the
// bracket that the first opened.
std::string ManualSynopsis() {
  std::string out = ".B ninelives\n";
  for (const Flag& f : kFlags) {
    if (StandsAlone(f)) continue;
    // The quotes keep a synopsis with spaces as one argument; otherwise its words would alternate
    // between the two fonts.
    if (!f.synopsis.empty()) out += ".RB [ \"" + Troff(f.synopsis) + "\" ]\n";
    else if (f.value.empty()) out += ".RB [ " + Troff(f.name) + " ]\n";
    else if (f.valueOptional) out += ".RB [ " + Troff(f.name) + "\n.RI [ " + Troff(f.value) + " ]]\n";
    else out += ".RB [ " + Troff(f.name) + "\n.IR " + Troff(f.value) + " ]\n";
  }
  out += ".br\n.B ninelives\n.B \\-\\-help\n.br\n.B ninelives\n.B \\-\\-version\n";
  return out;
}

std::string ManualOptions() {
  std::string out;
  for (const Flag& f : kFlags) {
    std::string names = f.alias.empty() ? Troff(f.name) : Troff(f.alias) + ", " + Troff(f.name);
    // .TP takes the next line as the tag and what follows as its indented text, so the names must
    // stay on exactly one line.
    out += ".TP\n";
    if (f.value.empty()) out += ".B \"" + names + "\"\n";
    else if (f.valueOptional) out += ".BR \"" + names + "\" \" [\\fI" + Troff(f.value) + "\\fR]\"\n";
    else out += ".BI \"" + names + " \" " + Troff(f.value) + "\n";
    out += Troff(f.meaning) + "\n";
  }
  return out;
}

// `out` is assigned only after every check has passed, so a refusal leaves the caller's options as
// they were.
bool ParseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error) {
  CLI::App cli("ninelives");
  cli.set_help_flag();  // --help is a flag of the table, answered by main
  // Unknown arguments are collected instead of thrown, so that the message below can quote the
  // first one.
  cli.allow_extras();
  // Leads from CLI11's option back to its table row, since parse_order hands out options only.
  std::map<const CLI::Option*, const Flag*> flagOf;
  for (const Flag& f : kFlags) {
    std::string names = f.alias.empty() ? std::string(f.name) : std::string(f.alias) + "," + std::string(f.name);
    CLI::Option* option = f.value.empty() ? cli.add_flag(names) : cli.add_option(names);
    // Lets a flag be repeated. By default CLI11 throws ArgumentMismatch for a second value, which
    // the handler below would report as a missing one.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    if (f.valueOptional) option->expected(0, 1);
    flagOf[option] = &f;
  }
  try {
    // The handler for ArgumentMismatch must stay ahead of the one for its base class Error, which
    // would otherwise catch it.
    cli.parse(argc, argv);
  } catch (const CLI::ArgumentMismatch&) {
    // Only a flag that ends the line can lack its value: CLI11 takes any next argument.
    const Flag* last = argc > 1 ? FlagOfArgument(argv[argc - 1]) : nullptr;
    return Refuse(error, "the flag " + std::string(last ? last->name : "") + " needs a value");
  } catch (const CLI::Error&) {
    return Refuse(error, "the command line cannot be read");
  }
  const std::vector<std::string> extras = cli.remaining();
  if (!extras.empty()) {
    const std::string& first = extras.front();
    return Refuse(error, first.rfind("--", 0) == 0 ? "unknown flag '" + first + "'"
                                                   : "unexpected argument '" + first + "'");
  }
  // Every occurrence in the order given, so that the first bad one is named and
  // a repeated flag's last value wins.
  RunOptions o;
  // Counts how often each option has come up, to pair an occurrence with its own value. For
  // "--frames 5 --frames 9" the results are 5 and 9, applied in turn, so 9 stays; "--frames x
  // --frames 9" is refused at x.
  std::map<const CLI::Option*, size_t> seen;
  for (const CLI::Option* option : cli.parse_order()) {
    // The lookup cannot miss: CLI11's own help flag was removed above, and every other option was
    // entered in the map when it was added.
    const Flag& f = *flagOf.at(option);
    const size_t index = seen[option]++;
    const std::string value =
        f.value.empty() || index >= option->results().size() ? std::string() : option->results()[index];
    if (!f.apply(value, o))
      return Refuse(error, "the flag " + std::string(f.name) + " takes " + std::string(f.expected) + ", not '" +
                               value + "'");
  }
  // Runs after the loop, so the order of the flags on the line makes no difference to which
  // combinations are refused.
  if (!CheckTogether(o, error)) return false;
  out = std::move(o);
  return true;
}

}  // namespace app
