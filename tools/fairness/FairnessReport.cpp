/*
 * Turns the autoplay reports of many seeds into figures, then into a JSON document and an SVG
 * picture. Run::Add is called once per seed and folds one report into the totals, point lists and
 * minima of its Run, so it must have seen the reports before either output is made. Summary::Json
 * writes out each run with a replay command for every death, while Svg plots the first run only
 * and gives the others a few words in the subtitle. A kind's index into kKinds links the two
 * halves: Add stores it in the points, and the drawing helpers use it to pick colours and legend
 * names.
 */
#include "FairnessReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <tuple>

namespace fairness {

const char* const kKinds[4] = {"TrashCan", "RainCloud", "Dog", "Alien"};

namespace {

// Returns -1 for a name that is not in kKinds; Run::Add relies on that to drop such obstacles
// before their index can reach a colour lookup.
int KindIndex(const std::string& kind) {
  for (int i = 0; i < 4; ++i)
    if (kind == kKinds[i]) return i;
  return -1;
}

// The window run of the same street: the headless frame time to the bit
// (0.016666668 reads as 1/60 s exactly), no adverts, a data folder as new.
std::string Replay(const std::string& scene, long seed, int reactionMs) {
  return "ninelives --scene " + scene + " --seed " + std::to_string(seed) +
         " --dt 0.016666668 --ads never --data-dir \"$(mktemp -d)\" --autoplay " + std::to_string(reactionMs);
}

}  // namespace

bool Run::Add(long seed, const std::string& reportJson, std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value instead of a throw, so it
  // can be refused here together with JSON of the wrong shape.
  const nlohmann::json r = nlohmann::json::parse(reportJson, nullptr, false);
  if (r.is_discarded() || !r.is_object() || !r.contains("met") || !r.contains("deaths")) {
    error = "the report is not an autoplay report";
    return false;
  }
  // From here a missing field or a wrong type throws and ends in the catch below. Figures added
  // before the throw stay in the totals, and main exits with 2 when a report is refused.
  try {
    ++seeds;
    simulatedSeconds += r.at("seconds").get<double>();
    if (r.at("game_over").get<bool>()) ++gameOvers;
    birds += r.value("birds", 0);
    const auto& speeds = r.at("speed_every_second");
    // The list only grows, so a seed whose run ended early adds nothing to the later seconds. The
    // inner lists can therefore differ in length, and a position in one is not a seed number.
    if (speedBySecond.size() < speeds.size()) speedBySecond.resize(speeds.size());
    for (size_t i = 0; i < speeds.size(); ++i) speedBySecond[i].push_back(speeds[i].get<float>());
    for (const auto& m : r.at("met")) {
      const int kind = KindIndex(m.at("kind").get<std::string>());
      // Skipped before counting, so met always equals the number of slack points.
      if (kind < 0) continue;
      ++met;
      const float speed = m.at("speed").get<float>();
      const float slack = m.at("slack").get<float>();
      slacks.push_back({kind, speed, slack});
      // A negative gap is kept out of the gap points, though the obstacle still counts as met and
      // keeps its slack.
      if (m.at("gap").get<float>() >= 0) gaps.push_back({kind, speed, m.at("gap").get<float>()});
      // The strict comparison keeps the earliest seed added when two slacks are equal.
      if (slack < smallest.slack) smallest = {slack, kKinds[kind], seed, m.at("time").get<double>(), speed};
    }
    // A report without "started" reads as -1 and takes no part in this minimum. Otherwise the
    // first entry of "met" counts, whatever its kind: started at 3.0 and met at 5.5 gives 2.5 s.
    const double started = r.value("started", -1.0);
    if (started >= 0 && !r.at("met").empty()) {
      const double first = r.at("met").front().at("time").get<double>() - started;
      if (first < firstAfterStart) {
        firstAfterStart = first;
        firstAfterStartSeed = seed;
      }
    }
    for (const auto& d : r.at("deaths")) {
      DeathAt death{seed, d.at("time").get<double>(), d.at("frame").get<int>(), d.at("kind").get<std::string>(),
                    d.at("speed").get<float>()};
      ++deathsByKind[death.kind];
      // Truncates to the lower ten: 47.3 becomes 4, then 40, which Summary::Json labels "40-50". A
      // speed of exactly 50 goes to the next group.
      ++deathsBySpeed[int(death.speed / 10) * 10];
      deaths.push_back(std::move(death));
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string("the report lacks a field: ") + e.what();
    return false;
  }
  return true;
}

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
    j["seeds"] = run.seeds;
    j["simulated_seconds"] = std::round(run.simulatedSeconds * 1000) / 1000;
    j["obstacles_met"] = run.met;
    j["birds_caught"] = run.birds;
    j["game_overs"] = run.gameOvers;
    j["deaths"] = run.deaths.size();
    j["deaths_by_kind"] = run.deathsByKind;
    // The keys become strings in a sorted JSON object, so they come out in text order: "100-110"
    // stands before "40-50".
    nlohmann::json bySpeed = nlohmann::json::object();
    for (const auto& [tens, n] : run.deathsBySpeed)
      bySpeed[std::to_string(tens) + "-" + std::to_string(tens + 10)] = n;
    j["deaths_by_speed"] = bySpeed;
    // If no obstacle was met, the starting values appear here: a slack of 1e9 with seed -1. The
    // first obstacle below does the same.
    j["smallest_slack"] = {{"seconds", run.smallest.slack}, {"kind", run.smallest.kind},
                           {"seed", run.smallest.seed}, {"time", run.smallest.time},
                           {"speed", run.smallest.speed}};
    j["first_obstacle_after_start"] = {{"seconds", std::round(run.firstAfterStart * 1000) / 1000},
                                       {"seed", run.firstAfterStartSeed}};
    nlohmann::json deaths = nlohmann::json::array();
    for (const DeathAt& d : run.deaths)
      deaths.push_back({{"seed", d.seed}, {"time", d.time}, {"frame", d.frame}, {"kind", d.kind},
                        {"speed", d.speed}, {"replay", Replay(scene, d.seed, run.reactionMs)}});
    j["death_list"] = deaths;
    list.push_back(j);
  }
  out["runs"] = list;
  return out;
}

namespace {

// Indexed by Point::kind, so the order must match kKinds.
const char* const kColours[4] = {"#8a5a2b", "#2f7fc1", "#d1495b", "#3aa655"};

// Maps data to pixels. Y is flipped because SVG counts downwards, and it clamps, so outliers sit
// on the panel's edge; X does not clamp, so callers must keep values within x0 to x1. With y 530,
// h 400 and data from 0 to 0.5, a value of 0.15 lands at 930 - 0.3 * 400 = 810.
struct Panel {
  double x, y, w, h;          // pixels
  double x0, x1, y0, y1;      // data
  double X(double v) const { return x + (v - x0) / (x1 - x0) * w; }
  double Y(double v) const { return y + h - (std::clamp(v, y0, y1) - y0) / (y1 - y0) * h; }
};

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// Grid values come from repeated addition, so a near-whole number such as 0.9999999 must still
// print as "1"; others get two significant digits.
std::string Label(double v) {
  char b[32];
  if (std::fabs(v - std::round(v)) < 1e-6) std::snprintf(b, sizeof b, "%.0f", v);
  else std::snprintf(b, sizeof b, "%.2g", v);
  return b;
}

void Axes(std::ostringstream& s, const Panel& p, const std::string& title, const std::string& xLabel,
          const std::string& yLabel, double xStep, double yStep) {
  s << "<rect x='" << Num(p.x) << "' y='" << Num(p.y) << "' width='" << Num(p.w) << "' height='" << Num(p.h)
    << "' fill='#ffffff' stroke='#333' stroke-width='1'/>\n";
  s << "<text x='" << Num(p.x) << "' y='" << Num(p.y - 14) << "' font-size='20' font-weight='bold'>" << title
    << "</text>\n";
  // Starts at the first multiple of the step inside the range; the small tolerance keeps the last
  // grid line when the additions drift just past the end.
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

// Points on a pixel grid, one dot per kind and pixel however many fall there.
void Dots(std::ostringstream& s, const Panel& p, const std::vector<Point>& points) {
  // Keeps the picture small when a great many points overlap: a cell of 2 by 2 pixels takes one
  // dot per kind. An x of 333.4 gives cell 167 and is drawn at 334.
  std::set<std::tuple<int, int, int>> drawn;
  for (const Point& pt : points) {
    if (pt.speed < p.x0 || pt.speed > p.x1) continue;
    const int px = int(std::lround(p.X(pt.speed) / 2)), py = int(std::lround(p.Y(pt.value) / 2));
    if (!drawn.insert({pt.kind, px, py}).second) continue;
    s << "<circle cx='" << px * 2 << "' cy='" << py * 2 << "' r='2.2' fill='" << kColours[pt.kind]
      << "' fill-opacity='0.55'/>\n";
  }
}

void Legend(std::ostringstream& s, double x, double y) {
  for (int k = 0; k < 4; ++k) {
    s << "<circle cx='" << Num(x + k * 150) << "' cy='" << Num(y) << "' r='6' fill='" << kColours[k] << "'/>\n";
    s << "<text x='" << Num(x + k * 150 + 12) << "' y='" << Num(y + 5) << "' font-size='15'>" << kKinds[k]
      << "</text>\n";
  }
}

// Nearest rank, without interpolation; q must lie from 0 to 1. The list is taken by value so that
// sorting leaves the caller's order alone. For 1000 values, q = 0.5 picks index 500.
float Percentile(std::vector<float> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[size_t(std::lround(q * double(v.size() - 1)))];
}

}  // namespace

std::string Svg(const Summary& summary) {
  std::ostringstream s;
  const double width = 1200, height = 1500;
  s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height << "' viewBox='0 0 "
    << width << " " << height << "' font-family='DejaVu Sans, sans-serif' fill='#222'>\n";
  s << "<rect width='100%' height='100%' fill='#f6f4ef'/>\n";
  // Must come before front() below, which needs at least one run.
  if (summary.runs.empty()) return s.str() + "</svg>\n";
  const Run& run = summary.runs.front();
  float top = 0;
  for (const auto& second : run.speedBySecond)
    for (float v : second) top = std::max(top, v);
  // Rounds up to a ten with at least 5 to spare: 42 gives 50, 47 gives 60.
  const double speedTop = std::max(10.0, std::ceil(top / 10 + 0.5) * 10);

  s << "<text x='40' y='44' font-size='24' font-weight='bold'>Street fairness: " << summary.seeds
    << " seeds of up to " << summary.seconds << " s, bot reacting in " << run.reactionMs << " ms: "
    << run.deaths.size() << " deaths</text>\n";
  std::string others;
  for (size_t i = 1; i < summary.runs.size(); ++i)
    others += (i > 1 ? "; " : "") + std::string("at ") + std::to_string(summary.runs[i].reactionMs) + " ms: " +
              std::to_string(summary.runs[i].deaths.size()) + " deaths, " +
              std::to_string(summary.runs[i].gameOvers) + " game overs";
  char sub[256];
  std::snprintf(sub, sizeof sub, "%zu obstacles met; smallest slack %.3f s (%s, seed %ld, %.1f s)", run.met,
                run.smallest.slack, run.smallest.kind.c_str(), run.smallest.seed, run.smallest.time);
  s << "<text x='40' y='74' font-size='17'>" << sub << (others.empty() ? "" : "; ") << others << "</text>\n";

  // 1: the level's speed over the run.
  Panel speed{110, 130, 1040, 300, 0, double(std::max<size_t>(1, run.speedBySecond.size() - 1)), 0, speedTop};
  Axes(s, speed, "Level speed over time (" + std::to_string(run.reactionMs) + " ms bot)", "time in the run (s)",
       "level speed", speed.x1 > 100 ? 30 : 5, 20);
  // The band is one closed outline: the highest values run left to right, and the lowest are
  // prepended to bandBack so that they lead back right to left.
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
  s << "<rect x='800' y='" << Num(speed.y + speed.h - 60) << "' width='18' height='12' fill='#f2b84b' "
    << "fill-opacity='0.5'/><text x='824' y='" << Num(speed.y + speed.h - 49)
    << "' font-size='14'>lowest to highest over the seeds</text>\n";
  s << "<line x1='800' y1='" << Num(speed.y + speed.h - 28) << "' x2='818' y2='" << Num(speed.y + speed.h - 28)
    << "' stroke='#c0392b' stroke-width='2.5'/><text x='824' y='" << Num(speed.y + speed.h - 23)
    << "' font-size='14'>median</text>\n";

  // 2: slack against speed, with the reaction time.
  float slackTop = 0.5f, slackBottom = 0;
  // The limits of 3 s and -1 s stop a few extreme slacks from squashing the rest; points beyond
  // them are drawn on the edge by Panel::Y.
  for (const Point& p : run.slacks) slackTop = std::max(slackTop, std::min(p.value, 3.0f));
  for (const Point& p : run.slacks) slackBottom = std::min(slackBottom, std::max(p.value, -1.0f));
  Panel slack{110, 530, 1040, 400, 30, speedTop, std::floor(slackBottom * 10) / 10,
              std::ceil(slackTop * 10) / 10};
  Axes(s, slack, "Every obstacle met: slack against level speed", "level speed when it reached the cat",
       "slack (s) : how much later the action could have come", 10, slack.y1 - slack.y0 > 2 ? 0.5 : 0.1);
  Dots(s, slack, run.slacks);
  const double ry = slack.Y(run.reactionMs / 1000.0);
  s << "<line x1='" << Num(slack.x) << "' y1='" << Num(ry) << "' x2='" << Num(slack.x + slack.w) << "' y2='"
    << Num(ry) << "' stroke='#000' stroke-width='2' stroke-dasharray='8,5'/>\n";
  s << "<text x='" << Num(slack.x + slack.w - 6) << "' y='" << Num(ry - 6)
    << "' font-size='15' text-anchor='end'>reaction time " << run.reactionMs << " ms</text>\n";
  // The zero line is needed only when some slack was negative; otherwise zero is the panel's lower
  // edge.
  if (slack.y0 < 0) {
    const double zy = slack.Y(0);
    s << "<line x1='" << Num(slack.x) << "' y1='" << Num(zy) << "' x2='" << Num(slack.x + slack.w) << "' y2='"
      << Num(zy) << "' stroke='#c0392b' stroke-width='1.5'/>\n";
    s << "<text x='" << Num(slack.x + 6) << "' y='" << Num(zy + 16)
      << "' font-size='14' fill='#c0392b'>below: too late for any action</text>\n";
  }
  // Deaths are crosses along the bottom, placed by speed alone. The speed is clamped, so a death
  // below 30 still shows at the left edge, where Dots would leave the point out.
  for (const DeathAt& d : run.deaths) {
    const double x = slack.X(std::clamp<double>(d.speed, slack.x0, slack.x1)), y = slack.y + slack.h - 8;
    s << "<path d='M" << Num(x - 6) << "," << Num(y - 6) << " L" << Num(x + 6) << "," << Num(y + 6) << " M"
      << Num(x - 6) << "," << Num(y + 6) << " L" << Num(x + 6) << "," << Num(y - 6)
      << "' stroke='#000' stroke-width='2.5'/>\n";
  }
  Legend(s, slack.x + 10, slack.y + slack.h + 62);

  // 3: the gaps between obstacles.
  float gapTop = 1;
  // Gaps above 8 s are drawn at the top edge. The speed axis is the same as in the slack panel, so
  // the two can be compared straight down the page.
  for (const Point& p : run.gaps) gapTop = std::max(gapTop, std::min(p.value, 8.0f));
  Panel gap{110, 1070, 1040, 340, 30, speedTop, 0, std::ceil(gapTop)};
  Axes(s, gap, "Gaps between consecutive obstacles against level speed", "level speed",
       "seconds since the obstacle before", 10, gap.y1 > 4 ? 1 : 0.5);
  Dots(s, gap, run.gaps);
  Legend(s, gap.x + 10, gap.y + gap.h + 62);
  s << "</svg>\n";
  return s.str();
}

}  // namespace fairness
