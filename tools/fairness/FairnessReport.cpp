/*
 * Turns the bot's JSON run reports into totals, verdicts, a JSON summary and an SVG picture.
 * Run::Add takes one seed's report at a time and folds it into the run's counters and point lists;
 * Targets, Summary::Json and Svg then read those without changing them, so the adding must be done
 * first. Points carry a kind as an index into the run's own kinds list, and DrawingSlots turns
 * that index into a place in the picture that does not depend on which kind was met first. Times
 * come in two forms: since the street's first frame, as reported, and since the run went in
 * progress, with the reported start taken off.
 */
#include "FairnessReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace fairness {

namespace {

constexpr float kNone = 1e9f;  // no trash can in that minute

// Where an answer puts its kinds in the picture: jumps, then the shields in
// the cat's order, then anything else.
int AnswerRank(const std::string& answer) {
  const char* const order[] = {"jump", "Rain", "Dog", "Alien"};
  for (int i = 0; i < 4; ++i)
    if (answer == order[i]) return i;
  // Unknown answers share the last rank; DrawingSlots then parts them by the kind's name.
  return 4;
}

// The window run of the same street: the headless frame time to the bit
// (0.016666668 reads as 1/60 s exactly), no adverts, a data folder as new.
std::string Replay(const std::string& scene, long seed, const Run& run) {
  // The jitter flag is added only when there is one: 250 with 40 ends in "--autoplay 250
  // --autoplay-jitter 40", 150 with 0 in "--autoplay 150".
  return "ninelives --scene " + scene + " --seed " + std::to_string(seed) +
         " --dt 0.016666668 --ads never --data-dir \"$(mktemp -d)\" --autoplay " + std::to_string(run.reactionMs) +
         (run.jitterMs > 0 ? " --autoplay-jitter " + std::to_string(run.jitterMs) : "");
}

}  // namespace

// Used in the picture, the targets and the console alike: "150 ms" without jitter, "250 ms ± 40
// ms" with it.
std::string Run::Name() const {
  std::string name = std::to_string(reactionMs) + " ms";
  if (jitterMs > 0) name += " \u00b1 " + std::to_string(jitterMs) + " ms";
  return name;
}

// Counts from when the run went in progress, not from the first frame. A death at exactly 60 s
// belongs to the second minute, as it does in Add's split into minutes.
int Run::DeathsInFirstMinute() const {
  return int(std::count_if(deaths.begin(), deaths.end(), [](const DeathAt& d) { return d.runTime < 60; }));
}

// The distance at rank q over all seeds, where a seed without a death counts as having got farther
// than those with one. With 10 seeds and 3 deaths, q = 0.1 gives rank lround(0.9) = 1, the second
// shortest distance; q = 0.5 gives rank 5, past the three known distances, so the answer is -1. It
// is -1 with no seeds too.
float Run::FirstDeathDistance(double q) const {
  const size_t all = firstDeathDistance.size() + seedsWithoutDeath;
  if (all == 0) return -1;
  const size_t at = size_t(std::lround(q * double(all - 1)));
  if (at >= firstDeathDistance.size()) return -1;
  // Sorts a copy: the method is const, and the list keeps the order in which seeds were added.
  std::vector<float> sorted = firstDeathDistance;
  std::sort(sorted.begin(), sorted.end());
  return sorted[at];
}

// Finds a kind's index, adding the kind on first sight. Points store this index, so kinds and
// answers may only grow at the end and must stay the same length. The answer kept is the one that
// came with the kind's first meeting.
int Run::KindIndex(const std::string& kind, const std::string& answer) {
  const auto known = std::find(kinds.begin(), kinds.end(), kind);
  if (known != kinds.end()) return int(known - kinds.begin());
  kinds.push_back(kind);
  answers.push_back(answer);
  return int(kinds.size()) - 1;
}

// Gives, for each kind index, its place when kinds are sorted by answer and then by name. Kinds
// first met with the answers Dog, jump, Rain sort to the order {1, 2, 0}, and turning that round
// gives the slots {2, 0, 1}: the jump kind is drawn first whichever came first in the reports.
std::vector<int> Run::DrawingSlots() const {
  std::vector<int> order(kinds.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::pair(AnswerRank(answers[size_t(a)]), kinds[size_t(a)]) <
           std::pair(AnswerRank(answers[size_t(b)]), kinds[size_t(b)]);
  });
  // order maps a place to a kind; the callers have a kind and want its place, hence the inverse.
  std::vector<int> slots(kinds.size());
  for (size_t place = 0; place < order.size(); ++place) slots[size_t(order[place])] = int(place);
  return slots;
}

// Folds one seed's report into the totals. Returns false with the reason in error when the text is
// not a report or a required field is missing or of the wrong type: at() and get() throw, and the
// catch at the end turns that into the message. Fields read with value() are optional and fall
// back to their default.
bool Run::Add(long seed, const std::string& reportJson, std::string& error) {
  // Parsing with exceptions off gives a discarded value for broken text, and a report turned away
  // by the next check has not touched the totals.
  const nlohmann::json r = nlohmann::json::parse(reportJson, nullptr, false);
  if (r.is_discarded() || !r.is_object() || !r.contains("met") || !r.contains("deaths")) {
    error = "the report is not an autoplay report";
    return false;
  }
  try {
    ++seeds;
    simulatedSeconds += r.at("seconds").get<double>();
    if (r.at("game_over").get<bool>()) ++gameOvers;
    birds += r.value("birds", 0);
    // A missing or negative start counts as 0, so times in the run then equal times since the
    // first frame.
    const double started = std::max(0.0, r.value("started", 0.0));
    const auto& speeds = r.at("speed_every_second");
    // Grows to the longest report so far. A seed whose run ended early adds nothing to the later
    // seconds, so those hold fewer values than there are seeds.
    if (speedBySecond.size() < speeds.size()) speedBySecond.resize(speeds.size());
    for (size_t i = 0; i < speeds.size(); ++i) speedBySecond[i].push_back(speeds[i].get<float>());
    std::vector<float> canByMinute;  // this seed's
    for (const auto& m : r.at("met")) {
      const std::string answer = m.value("answer", "");
      const int kind = KindIndex(m.at("kind").get<std::string>(), answer);
      ++met;
      ++metByKind[kinds[size_t(kind)]];
      const float speed = m.at("speed").get<float>();
      const float slack = m.at("slack").get<float>();
      // Points use the time in the run; the smallest slack below keeps the time since the first
      // frame, as the report has it.
      const float time = float(m.at("time").get<double>() - started);
      slacks.push_back({kind, speed, slack, time});
      // A negative gap is no measurement, so it stays out of the gap picture.
      if (m.at("gap").get<float>() >= 0) gaps.push_back({kind, speed, m.at("gap").get<float>(), time});
      if (slack < smallest.slack) smallest = {slack, kinds[size_t(kind)], seed, m.at("time").get<double>(), speed};
      // The by-minute figures are about obstacles answered by a jump, the trash cans; the rest
      // have been counted by now.
      if (answer != "jump") continue;
      // 59.9 s falls in minute 0 and 125 s in minute 2; a time before the start is put in minute 0
      // instead of giving a negative index. Minutes skipped over by the resize hold kNone.
      const size_t minute = size_t(std::max(0.0f, time) / 60);
      if (canByMinute.size() <= minute) canByMinute.resize(minute + 1, kNone);
      canByMinute[minute] = std::min(canByMinute[minute], slack);
    }
    if (canSlackByMinute.size() < canByMinute.size()) canSlackByMinute.resize(canByMinute.size(), kNone);
    for (size_t i = 0; i < canByMinute.size(); ++i) {
      canSlackByMinute[i] = std::min(canSlackByMinute[i], canByMinute[i]);
      // Compares this seed's own minutes, not the run's totals, and only where both had a can: a
      // first minute without one gives nothing to compare with. Slacks of 0.20, 0.15 and 0.25 list
      // the seed because of the third minute.
      if (i > 0 && canByMinute[i] != kNone && canByMinute[0] != kNone && canByMinute[i] > canByMinute[0]) {
        // One seed's minutes are handled in a row, so looking at the last entry is enough to list
        // it once however many minutes were easier.
        if (easierLater.empty() || easierLater.back() != seed) easierLater.push_back(seed);
      }
    }
    if (!r.at("met").empty()) {
      const double first = r.at("met").front().at("time").get<double>() - started;
      // Takes the first entry of the list as the seed's first obstacle. On a tie the seed added
      // earlier keeps the record.
      if (first < firstAfterStart) {
        firstAfterStart = first;
        firstAfterStartSeed = seed;
      }
    }
    for (const auto& d : r.at("deaths")) {
      const double time = d.at("time").get<double>();
      DeathAt death{seed, time, d.at("frame").get<int>(), d.at("kind").get<std::string>(), d.at("speed").get<float>(),
                    d.value("distance", 0.0f), time - started};
      ++deathsByKind[death.kind];
      // Bands of ten named by their lower end: a death at 37.5 is counted under 30, which Json
      // writes as "30-40".
      ++deathsBySpeed[int(death.speed / 10) * 10];
      // Moved last, since the counts above still need the death's kind.
      deaths.push_back(std::move(death));
    }
    // A report read to here adds either one distance or one to the count without a death;
    // FirstDeathDistance relies on the two adding up to the number of seeds.
    if (r.at("deaths").empty()) ++seedsWithoutDeath;
    else firstDeathDistance.push_back(r.at("deaths").front().value("distance", 0.0f));
  } catch (const nlohmann::json::exception& e) {
    error = std::string("the report lacks a field: ") + e.what();
    return false;
  }
  return true;
}

// Judges the finished runs. The role decides whether a verdict on deaths is given, and a Reported
// bot gets none; the verdict on later minutes is given for every run. With no minute after the
// first there is nothing to compare, and that one counts as met.
std::vector<Verdict> Targets(const std::vector<Run>& runs, int seconds) {
  std::vector<Verdict> out;
  char figure[160];
  for (const Run& run : runs) {
    if (run.role == Role::NeverDies) {
      std::snprintf(figure, sizeof figure, "%zu deaths", run.deaths.size());
      out.push_back({"the " + run.Name() + " bot never dies in " + std::to_string(seconds) + " s",
                     run.deaths.empty(), figure});
    } else if (run.role == Role::FirstMinuteSafe) {
      std::snprintf(figure, sizeof figure, "%d deaths in the first 60 s", run.DeathsInFirstMinute());
      out.push_back({"the " + run.Name() + " bot never dies in the first 60 s", run.DeathsInFirstMinute() == 0,
                     figure});
    }
    std::string seeds;
    // Names at most five seeds to keep the line short: two give " (seeds 3, 8)", while seven end
    // in ", ...)" after the fifth.
    for (size_t i = 0; i < run.easierLater.size() && i < 5; ++i) seeds += (i ? ", " : " (seeds ") + std::to_string(run.easierLater[i]);
    if (!seeds.empty()) seeds += run.easierLater.size() > 5 ? ", ...)" : ")";
    std::snprintf(figure, sizeof figure, "%zu of %zu seeds easier later", run.easierLater.size(), run.seeds);
    out.push_back({"for the " + run.Name() + " bot no later minute's smallest trash-can slack is above the first's",
                   run.easierLater.empty(), figure + seeds});
  }
  return out;
}

// Builds the summary from the finished runs. Figures that do not exist are written as null instead
// of their inner markers, -1 for a distance and kNone for a minute without a can, so a reader
// cannot take a marker for a measurement.
nlohmann::json Summary::Json() const {
  nlohmann::json out;
  out["scene"] = scene;
  out["seeds"] = seeds;
  out["first_seed"] = first;
  out["seconds_each"] = seconds;
  nlohmann::json list = nlohmann::json::array();
  for (const Run& run : runs) {
    nlohmann::json j;
    j["reaction_ms"] = run.reactionMs;
    j["jitter_ms"] = run.jitterMs;
    j["seeds"] = run.seeds;
    j["simulated_seconds"] = std::round(run.simulatedSeconds * 1000) / 1000;
    j["obstacles_met"] = run.met;
    j["met_by_kind"] = run.metByKind;
    j["birds_caught"] = run.birds;
    j["game_overs"] = run.gameOvers;
    j["deaths"] = run.deaths.size();
    j["deaths_in_first_60_s"] = run.DeathsInFirstMinute();
    auto distance = [&](double q) -> nlohmann::json {
      const float d = run.FirstDeathDistance(q);
      return d < 0 ? nlohmann::json(nullptr) : nlohmann::json(std::round(d * 10) / 10);
    };
    // A braced list of pairs that start with a string becomes a JSON object, here and below.
    j["first_death_distance"] = {{"median", distance(0.5)}, {"p10", distance(0.1)},
                                 {"seeds_without_death", run.seedsWithoutDeath}};
    nlohmann::json byMinute = nlohmann::json::array();
    // An exact comparison is enough, as an untouched minute still holds the very constant it was
    // filled with.
    for (float v : run.canSlackByMinute) byMinute.push_back(v == kNone ? nlohmann::json(nullptr) : nlohmann::json(v));
    j["smallest_trash_can_slack_by_minute"] = byMinute;
    j["seeds_easier_later"] = run.easierLater;
    j["deaths_by_kind"] = run.deathsByKind;
    // Made an object at once, so that a run without deaths writes {} and not null.
    nlohmann::json bySpeed = nlohmann::json::object();
    for (const auto& [tens, n] : run.deathsBySpeed)
      bySpeed[std::to_string(tens) + "-" + std::to_string(tens + 10)] = n;
    j["deaths_by_speed"] = bySpeed;
    j["smallest_slack"] = {{"seconds", run.smallest.slack}, {"kind", run.smallest.kind},
                           {"seed", run.smallest.seed}, {"time", run.smallest.time},
                           {"speed", run.smallest.speed}};
    j["first_obstacle_after_start"] = {{"seconds", std::round(run.firstAfterStart * 1000) / 1000},
                                       {"seed", run.firstAfterStartSeed}};
    nlohmann::json deaths = nlohmann::json::array();
    for (const DeathAt& d : run.deaths)
      deaths.push_back({{"seed", d.seed}, {"time", d.time}, {"frame", d.frame}, {"kind", d.kind},
                        {"speed", d.speed}, {"distance", d.distance}, {"run_time", d.runTime}, {"replay", Replay(scene, d.seed, run)}});
    j["death_list"] = deaths;
    list.push_back(j);
  }
  out["runs"] = list;
  nlohmann::json targets = nlohmann::json::array();
  for (const Verdict& v : Targets(runs, seconds))
    targets.push_back({{"target", v.target}, {"met", v.met}, {"figure", v.figure}});
  out["targets"] = targets;
  return out;
}

namespace {

// A kind is told by its marker as well as its colour: a circle, a triangle, a
// square and a diamond, so that points on one curve stay apart.
// Kinds beyond the street's four take the next colours, their markers in turn.
const char* const kColours[8] = {"#8a5a2b", "#2f7fc1", "#d1495b", "#3aa655",
                                 "#8e44ad", "#e67e22", "#16a085", "#7f8c8d"};
// Each bot's deaths and lines: the first bot black, then purple, orange, teal.
const char* const kBotColours[4] = {"#111111", "#7b3294", "#e66101", "#018571"};
// Four colours in turn: a fifth bot looks like the first.
const char* BotColour(size_t i) { return kBotColours[i % 4]; }

// What the level's speed is measured in: a factor-10 mover's scroll, in
// world units a second (the street's ground scrolls at a fifth of it).
constexpr const char* kSpeedUnit = "level speed (units/s)";

// A rectangle of the picture and the range of data it shows. X and Y turn data into pixels,
// putting values outside the range on the nearest edge; they divide by the range, so its ends must
// differ. Y is turned over because SVG counts downwards: with y = 150, h = 300 and a range of 0 to
// 40, 10 lands at 450 - 75 = 375 and 50 lands at 150, the top.
struct Panel {
  double x, y, w, h;          // pixels
  double x0, x1, y0, y1;      // data
  double X(double v) const { return x + (std::clamp(v, x0, x1) - x0) / (x1 - x0) * w; }
  double Y(double v) const { return y + h - (std::clamp(v, y0, y1) - y0) / (y1 - y0) * h; }
};

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// A tick's text: whole values without decimals, others to two significant digits. Ticks are
// reached by adding steps, so a value may be a hair off a whole number, and the tolerance still
// prints it as whole.
std::string Label(double v) {
  char b[32];
  if (std::fabs(v - std::round(v)) < 1e-6) std::snprintf(b, sizeof b, "%.0f", v);
  else std::snprintf(b, sizeof b, "%.2g", v);
  return b;
}

// Draws the frame, title, grid lines and labels; call it before the panel's data, since SVG paints
// later shapes on top. The steps must be above zero or the loops would not end.
void Axes(std::ostringstream& s, const Panel& p, const std::string& title, const std::string& xLabel,
          const std::string& yLabel, double xStep, double yStep) {
  s << "<rect x='" << Num(p.x) << "' y='" << Num(p.y) << "' width='" << Num(p.w) << "' height='" << Num(p.h)
    << "' fill='#ffffff' stroke='#333' stroke-width='1'/>\n";
  s << "<text x='" << Num(p.x) << "' y='" << Num(p.y - 14) << "' font-size='20' font-weight='bold'>" << title
    << "</text>\n";
  // Starts at the first multiple of the step inside the range: a range from 30 in tens starts at
  // 30, one from 25 also at 30. The small allowance keeps the last tick when the added steps
  // overshoot by a rounding error.
  for (double v = std::ceil(p.x0 / xStep) * xStep; v <= p.x1 + 1e-9; v += xStep) {
    s << "<line x1='" << Num(p.X(v)) << "' y1='" << Num(p.y) << "' x2='" << Num(p.X(v)) << "' y2='"
      << Num(p.y + p.h) << "' stroke='#e3e3e3'/>\n";
    s << "<text x='" << Num(p.X(v)) << "' y='" << Num(p.y + p.h + 18) << "' font-size='14' text-anchor='middle'>"
      << Label(v) << "</text>\n";
  }
  for (double v = std::ceil(p.y0 / yStep) * yStep; v <= p.y1 + 1e-9; v += yStep) {
    s << "<line x1='" << Num(p.x) << "' y1='" << Num(p.Y(v)) << "' x2='" << Num(p.x + p.w) << "' y2='"
      << Num(p.Y(v)) << "' stroke='#e3e3e3'/>\n";
    s << "<text x='" << Num(p.x - 8) << "' y='" << Num(p.Y(v) + 5) << "' font-size='14' text-anchor='end'>"
      << Label(v) << "</text>\n";
  }
  s << "<text x='" << Num(p.x + p.w / 2) << "' y='" << Num(p.y + p.h + 40)
    << "' font-size='16' text-anchor='middle'>" << xLabel << "</text>\n";
  s << "<text transform='translate(" << Num(p.x - 52) << "," << Num(p.y + p.h / 2)
    << ") rotate(-90)' font-size='16' text-anchor='middle'>" << yLabel << "</text>\n";
}

// A kind's drawing slot (Run::DrawingSlots) picks its marker and colour. The
// second slot's triangle (the rain cloud's) is drawn open, so that a diamond
// under it still shows.
void Marker(std::ostringstream& s, int slot, double x, double y, double r, const std::string& extra) {
  // Eight colours but four shapes: slot 5 is an open triangle like slot 1, in another colour.
  const char* colour = kColours[size_t(slot) % std::size(kColours)];
  // This text also closes the element, so each shape below must end with it. The open triangle
  // ignores extra.
  const std::string fill = slot % 4 == 1 ? std::string(" fill='none' stroke-width='1.3' stroke='") + colour + "'/>\n"
                                         : std::string(" fill='") + colour + "' " + extra + "/>\n";
  switch (slot % 4) {
    case 0: s << "<circle cx='" << Num(x) << "' cy='" << Num(y) << "' r='" << Num(r) << "'" << fill; break;
    case 1:
      s << "<path d='M" << Num(x) << "," << Num(y - r * 1.3) << " L" << Num(x + r * 1.2) << "," << Num(y + r * 0.9)
        << " L" << Num(x - r * 1.2) << "," << Num(y + r * 0.9) << " Z'" << fill;
      break;
    case 2:
      s << "<rect x='" << Num(x - r) << "' y='" << Num(y - r) << "' width='" << Num(2 * r) << "' height='"
        << Num(2 * r) << "'" << fill;
      break;
    default:
      s << "<path d='M" << Num(x) << "," << Num(y - r * 1.4) << " L" << Num(x + r * 1.4) << "," << Num(y) << " L"
        << Num(x) << "," << Num(y + r * 1.4) << " L" << Num(x - r * 1.4) << "," << Num(y) << " Z'" << fill;
  }
}

// Points on a pixel grid, one marker per kind and cell however many fall
// there; `x` picks the point's horizontal value (its speed or its time).
void Dots(std::ostringstream& s, const Panel& p, const std::vector<Point>& points, float Point::*x,
          const std::vector<int>& slots) {
  // Cells are 3 pixels wide and high. Pixels 200 and 201 both round to cell 67, so one marker is
  // drawn, at 201. This bounds the size of the picture however many seeds are run.
  std::set<std::tuple<int, int, int>> drawn;
  for (const Point& pt : points) {
    // A point outside the horizontal range is left out, for X would pile it up on the edge. One
    // outside the vertical range is kept and drawn at the top or foot.
    if (pt.*x < p.x0 || pt.*x > p.x1) continue;
    const int px = int(std::lround(p.X(pt.*x) / 3)), py = int(std::lround(p.Y(pt.value) / 3));
    if (!drawn.insert({pt.kind, px, py}).second) continue;
    Marker(s, slots[size_t(pt.kind)], px * 3, py * 3, 2.6, "fill-opacity='0.55'");
  }
}

// Places the entries by slot, 150 pixels apart, so they read in drawing order although the loop
// goes by kind index. The slots must come from the same run.
void Legend(std::ostringstream& s, double x, double y, const Run& run, const std::vector<int>& slots) {
  for (size_t k = 0; k < run.kinds.size(); ++k) {
    const double at = x + slots[k] * 150;
    Marker(s, slots[k], at, y, 6, "");
    s << "<text x='" << Num(at + 12) << "' y='" << Num(y + 5) << "' font-size='15'>" << run.kinds[k] << "</text>\n";
  }
}

// A death: a cross in its bot's colour.
void Cross(std::ostringstream& s, double x, double y, const char* colour) {
  s << "<path d='M" << Num(x - 5) << "," << Num(y - 5) << " L" << Num(x + 5) << "," << Num(y + 5) << " M"
    << Num(x - 5) << "," << Num(y + 5) << " L" << Num(x + 5) << "," << Num(y - 5) << "' stroke='" << colour
    << "' stroke-width='2.2'/>\n";
}

// Every bot's deaths along the foot of a panel, one row a bot, at `x` of each
// (its speed or its time), one cross per pixel column and bot.
template <class X>
void DeathRows(std::ostringstream& s, const Panel& p, const std::vector<Run>& runs, X x) {
  for (size_t i = 0; i < runs.size(); ++i) {
    std::set<int> drawn;
    // The first bot's row is 10 pixels above the foot, and each further bot's is 14 higher.
    const double y = p.y + p.h - 10 - 14 * double(i);
    for (const DeathAt& d : runs[i].deaths) {
      const double px = p.X(x(d));
      if (drawn.insert(int(std::lround(px / 4))).second) Cross(s, px, y, BotColour(i));
    }
  }
}

// Each bot's reaction time as a dashed line across the panel.
void ReactionLines(std::ostringstream& s, const Panel& p, const std::vector<Run>& runs) {
  // Bots may share a reaction time and differ in jitter, as 250 and 250:40 do. Their lines fall on
  // the same height, so the label is written for the first of them and not printed over itself.
  std::set<int> drawn;
  for (size_t i = 0; i < runs.size(); ++i) {
    const double y = p.Y(runs[i].reactionMs / 1000.0);
    const bool again = !drawn.insert(runs[i].reactionMs).second;
    s << "<line x1='" << Num(p.x) << "' y1='" << Num(y) << "' x2='" << Num(p.x + p.w) << "' y2='" << Num(y)
      << "' stroke='" << BotColour(i) << "' stroke-width='2' stroke-dasharray='8,5'/>\n";
    if (again) continue;
    s << "<text x='" << Num(p.x + p.w - 6) << "' y='" << Num(y - 6) << "' font-size='15' text-anchor='end' fill='"
      << BotColour(i) << "'>reaction time " << runs[i].reactionMs << " ms</text>\n";
  }
  // The zero line is needed only when the panel reaches below zero; otherwise Y would put it on
  // the foot.
  if (p.y0 < 0) {
    const double zy = p.Y(0);
    s << "<line x1='" << Num(p.x) << "' y1='" << Num(zy) << "' x2='" << Num(p.x + p.w) << "' y2='" << Num(zy)
      << "' stroke='#c0392b' stroke-width='1.5'/>\n";
    s << "<text x='" << Num(p.x + 6) << "' y='" << Num(zy + 16)
      << "' font-size='14' fill='#c0392b'>below: too late for any action</text>\n";
  }
}

// The bots' key, a row each: the colour of each one's lines and death crosses.
void BotKey(std::ostringstream& s, double x, double y, const std::vector<Run>& runs, const std::string& line) {
  for (size_t i = 0; i < runs.size(); ++i) {
    const double bx = x, by = y + double(i) * 22;
    Cross(s, bx, by, BotColour(i));
    s << "<line x1='" << Num(bx + 12) << "' y1='" << Num(by) << "' x2='" << Num(bx + 34) << "' y2='" << Num(by)
      << "' stroke='" << BotColour(i) << "' stroke-width='2.5'/>\n";
    s << "<text x='" << Num(bx + 40) << "' y='" << Num(by + 5) << "' font-size='15'>" << runs[i].Name()
      << " bot: deaths" << line << "</text>\n";
  }
}

// The value at the nearest rank, 0 for an empty list; q = 0 is the lowest and q = 1 the highest.
// With four values the median is rank lround(1.5) = 2, the upper of the middle two. Takes the list
// by value because it sorts it.
float Percentile(std::vector<float> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[size_t(std::lround(q * double(v.size() - 1)))];
}

// The smallest trash-can slack of each bot in each `step` seconds of the run.
void SmallestCanSlackByTime(std::ostringstream& s, const Panel& p, const std::vector<Run>& runs, double step) {
  for (size_t i = 0; i < runs.size(); ++i) {
    // One cell more than the steps need: a panel ending at 300 s in steps of 5 has 60 steps, and a
    // point at exactly 300 s falls in cell 60.
    std::vector<float> least(size_t(std::ceil(p.x1 / step)) + 1, 1e9f);
    for (const Point& pt : runs[i].slacks)
      if (runs[i].answers[size_t(pt.kind)] == "jump" && pt.time >= 0 && pt.time <= p.x1) {
        float& cell = least[size_t(pt.time / step)];
        cell = std::min(cell, pt.value);
      }
    std::string path;
    for (size_t k = 0; k < least.size(); ++k) {
      if (least[k] >= 1e9f) continue;
      // A flat piece as wide as its step, joined to the one before. A step without a can is passed
      // over, so the line runs straight from the last piece to the next.
      const double x0 = p.X(double(k) * step), x1 = p.X(double(k + 1) * step), y = p.Y(least[k]);
      path += (path.empty() ? "M" : " L") + Num(x0) + "," + Num(y) + " L" + Num(x1) + "," + Num(y);
    }
    if (!path.empty())
      s << "<path d='" << path << "' fill='none' stroke='" << BotColour(i) << "' stroke-width='2'/>\n";
  }
}

}  // namespace

// Draws four panels, one above the other, from the finished summary. The curves and dots are the
// first run's; the other runs add their deaths, reaction times and slack lines, so the bot to be
// shown in full must come first.
std::string Svg(const Summary& summary) {
  std::ostringstream s;
  // The panels stand at fixed pixel positions: the last ends at 2040 and its legend is at 2102, so
  // a further panel needs more height here.
  const double width = 1200, height = 2140;
  s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height << "' viewBox='0 0 "
    << width << " " << height << "' font-family='DejaVu Sans, sans-serif' fill='#222'>\n";
  s << "<rect width='100%' height='100%' fill='#f6f4ef'/>\n";
  if (summary.runs.empty()) return s.str() + "</svg>\n";
  const Run& run = summary.runs.front();
  const std::vector<int> slots = run.DrawingSlots();
  float top = 0;
  for (const auto& second : run.speedBySecond)
    for (float v : second) top = std::max(top, v);
  // Rounds up to a ten with at least 5 units to spare above the fastest: 32 gives 40, 37 gives 50.
  const double speedTop = std::max(10.0, std::ceil(top / 10 + 0.5) * 10);

  s << "<text x='40' y='44' font-size='24' font-weight='bold'>Street fairness: " << summary.seeds
    << " seeds of up to " << summary.seconds << " s, bot reacting in " << run.Name() << ": " << run.deaths.size()
    << " deaths</text>\n";
  std::string others;
  for (size_t i = 1; i < summary.runs.size(); ++i)
    others += (i > 1 ? "; " : "") + std::string("at ") + summary.runs[i].Name() + ": " +
              std::to_string(summary.runs[i].deaths.size()) + " deaths (" +
              std::to_string(summary.runs[i].DeathsInFirstMinute()) + " in the first 60 s), " +
              std::to_string(summary.runs[i].gameOvers) + " game overs";
  char sub[256];
  std::snprintf(sub, sizeof sub, "%zu obstacles met; smallest slack %.3f s (%s, seed %ld, %.1f s)", run.met,
                run.smallest.slack, run.smallest.kind.c_str(), run.smallest.seed, run.smallest.time);
  s << "<text x='40' y='74' font-size='17'>" << sub << "</text>\n";
  if (!others.empty()) s << "<text x='40' y='98' font-size='17'>" << others << "</text>\n";

  // 1: the level's speed over the run, and where each bot lost its lives.
  const double runEnd = double(std::max<size_t>(1, run.speedBySecond.size() - 1));
  Panel speed{110, 150, 1040, 300, 0, runEnd, 0, speedTop};
  Axes(s, speed, "Level speed over time (" + run.Name() + " bot)", "time since the street's first frame (s)",
       kSpeedUnit, speed.x1 > 100 ? 30 : 5, 20);
  s << "<text x='" << Num(speed.x + 10) << "' y='" << Num(speed.y + 22)
    << "' font-size='14'>units/s: how far a mover of speed factor 10 scrolls each second; the street's ground "
       "scrolls at a fifth of it</text>\n";
  // The band is one closed outline: forward along the highest speeds, then back along the lowest.
  // That is why bandBack is built by putting each new point in front.
  std::string band, bandBack, median;
  for (size_t i = 0; i < run.speedBySecond.size(); ++i) {
    const auto& v = run.speedBySecond[i];
    const double x = speed.X(double(i));
    band += (i ? " L" : "M") + Num(x) + "," + Num(speed.Y(Percentile(v, 1.0)));
    bandBack = " L" + Num(x) + "," + Num(speed.Y(Percentile(v, 0.0))) + bandBack;
    median += (i ? " L" : "M") + Num(x) + "," + Num(speed.Y(Percentile(v, 0.5)));
  }
  s << "<path d='" << band << bandBack << " Z' fill='#f2b84b' fill-opacity='0.35' stroke='none'/>\n";
  s << "<path d='" << median << "' fill='none' stroke='#c0392b' stroke-width='2.5'/>\n";
  for (size_t i = 0; i < summary.runs.size(); ++i) {
    std::set<std::pair<int, int>> drawn;
    // Uses the time since the first frame, as this panel's axis does; the third panel uses the
    // time in the run.
    for (const DeathAt& d : summary.runs[i].deaths) {
      const double x = speed.X(d.time), y = speed.Y(d.speed);
      if (drawn.insert({int(std::lround(x / 4)), int(std::lround(y / 4))}).second) Cross(s, x, y, BotColour(i));
    }
  }
  s << "<rect x='800' y='" << Num(speed.y + speed.h - 60) << "' width='18' height='12' fill='#f2b84b' "
    << "fill-opacity='0.5'/><text x='824' y='" << Num(speed.y + speed.h - 49)
    << "' font-size='14'>lowest to highest over the seeds</text>\n";
  s << "<line x1='800' y1='" << Num(speed.y + speed.h - 28) << "' x2='818' y2='" << Num(speed.y + speed.h - 28)
    << "' stroke='#c0392b' stroke-width='2.5'/><text x='824' y='" << Num(speed.y + speed.h - 23)
    << "' font-size='14'>median</text>\n";
  BotKey(s, speed.x + 10, speed.y + speed.h + 66, summary.runs, " (at the time and the speed of each)");

  // 2: slack against speed, with the reaction times.
  float slackTop = 0.5f, slackBottom = 0;
  // One very large slack would squash the rest, so the range stops at 3 s above and -1 s below,
  // and points beyond are drawn on the edge. The lower end looks at all runs because their slack
  // lines share this scale.
  for (const Point& p : run.slacks) slackTop = std::max(slackTop, std::min(p.value, 3.0f));
  for (const Run& r : summary.runs)
    for (const Point& p : r.slacks) slackBottom = std::min(slackBottom, std::max(p.value, -1.0f));
  const double slackStep = std::ceil(slackTop * 10) / 10 - std::floor(slackBottom * 10) / 10 > 2 ? 0.5 : 0.1;
  // The ends are widened to whole tenths: 1.23 becomes 1.3 and -0.07 becomes -0.1.
  Panel slack{110, 660, 1040, 400, 30, speedTop, std::floor(slackBottom * 10) / 10, std::ceil(slackTop * 10) / 10};
  Axes(s, slack, "Every obstacle met (" + run.Name() + " bot): slack against level speed",
       std::string(kSpeedUnit) + " when it reached the cat; each bot's deaths along the foot",
       "slack (s): how much later the action could have come", 10, slackStep);
  Dots(s, slack, run.slacks, &Point::speed, slots);
  ReactionLines(s, slack, summary.runs);
  DeathRows(s, slack, summary.runs, [](const DeathAt& d) { return double(d.speed); });
  Legend(s, slack.x + 10, slack.y + slack.h + 62, run, slots);

  // 3: slack against time in the run: the street should tighten, not ease.
  double runLength = 60;
  for (const Point& p : run.slacks) runLength = std::max(runLength, double(p.time));
  // Whole half-minutes, so the axis ends on a tick: 287 s gives 300.
  runLength = std::ceil(runLength / 30) * 30;
  // Takes the vertical range of the panel above, so that a slack stands at the same height in
  // both.
  Panel byTime{110, 1200, 1040, 400, 0, runLength, slack.y0, slack.y1};
  Axes(s, byTime, "Slack against time in the run", "time since the run went in progress (s)",
       "slack (s): how much later the action could have come", 30, slackStep);
  for (double minute = 60; minute < runLength; minute += 60)
    s << "<line x1='" << Num(byTime.X(minute)) << "' y1='" << Num(byTime.y) << "' x2='" << Num(byTime.X(minute))
      << "' y2='" << Num(byTime.y + byTime.h) << "' stroke='#999' stroke-width='1.5'/>\n";
  Dots(s, byTime, run.slacks, &Point::time, slots);
  // The key below says "each 5 s" in words; change the two together.
  SmallestCanSlackByTime(s, byTime, summary.runs, 5);
  ReactionLines(s, byTime, summary.runs);
  DeathRows(s, byTime, summary.runs, [](const DeathAt& d) { return d.runTime; });
  Legend(s, byTime.x + 10, byTime.y + byTime.h + 62, run, slots);
  BotKey(s, byTime.x + 10, byTime.y + byTime.h + 90, summary.runs, " along the foot; the line: its smallest trash-can slack in each 5 s");

  // 4: the gaps between obstacles.
  float gapTop = 1;
  // Gaps are capped at 8 s for the scale, and longer ones are drawn on the top edge.
  for (const Point& p : run.gaps) gapTop = std::max(gapTop, std::min(p.value, 8.0f));
  Panel gap{110, 1800, 1040, 240, 30, speedTop, 0, std::ceil(gapTop)};
  Axes(s, gap, "Gaps between consecutive obstacles against level speed", kSpeedUnit,
       "seconds since the obstacle before", 10, gap.y1 > 4 ? 1 : 0.5);
  Dots(s, gap, run.gaps, &Point::speed, slots);
  Legend(s, gap.x + 10, gap.y + gap.h + 62, run, slots);
  s << "</svg>\n";
  return s.str();
}

}  // namespace fairness
