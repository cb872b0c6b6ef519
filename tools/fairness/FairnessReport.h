#pragma once
// The fairness run's figures: each seed's autoplay report added to the run of
// its bot, then the targets, the summary as JSON and the picture as SVG.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fairness {

struct Point {
  int kind;     // index into the run's kinds
  float speed;  // the level's speed
  float value;  // slack or gap, seconds
  float time;   // seconds since the run went in progress
};

struct DeathAt {
  long seed = 0;
  double time = 0;  // seconds since the street's first frame
  int frame = 0;
  std::string kind;
  float speed = 0;
  float distance = 0;  // meters
  double runTime = 0;  // seconds since the run went in progress
};

struct Smallest {
  float slack = 1e9f;
  std::string kind;
  long seed = -1;
  double time = 0;
  float speed = 0;
};

// What the run asks of a bot.
enum class Role {
  NeverDies,          // no death in the whole of any street
  FirstMinuteSafe,    // no death in the first minute of any street (the human proxy)
  Reported,           // figures only
};

struct Run {
  int reactionMs = 150;
  int jitterMs = 0;  // each press early or late by up to this
  Role role = Role::Reported;
  size_t seeds = 0;
  size_t met = 0;
  int gameOvers = 0;
  int birds = 0;
  double simulatedSeconds = 0;
  // The obstacle kinds as the reports name them, in the order first met, with
  // what answers each ("jump", a shield's name) and how many of each were met.
  std::vector<std::string> kinds, answers;
  std::map<std::string, int> metByKind;
  std::vector<Point> slacks;
  std::vector<Point> gaps;
  std::vector<std::vector<float>> speedBySecond;  // [second][seed]
  std::vector<DeathAt> deaths;
  std::map<std::string, int> deathsByKind;
  std::map<int, int> deathsBySpeed;  // by the speed's tens (40: 40 up to 50)
  Smallest smallest;
  // The soonest an obstacle reached the cat after the run went in progress.
  double firstAfterStart = 1e9;
  long firstAfterStartSeed = -1;
  // The smallest trash-can slack (of every kind jumped) in each minute of the run, over the seeds.
  std::vector<float> canSlackByMinute;
  // Seeds on which some later minute's smallest trash-can slack is larger
  // than the first minute's: the street got easier as it sped up.
  std::vector<long> easierLater;
  // Each seed's distance at its first lost life; none on a seed never lost one.
  std::vector<float> firstDeathDistance;
  size_t seedsWithoutDeath = 0;

  // "150 ms", or "250 ms ± 40 ms" with a timing error.
  std::string Name() const;
  int DeathsInFirstMinute() const;
  // The q-quantile of the distance at the first death over every seed, the
  // seeds without a death counted as beyond any; negative when it falls on
  // one of those.
  float FirstDeathDistance(double q) const;

  // One seed's report (the game's --autoplay-report); false with why.
  bool Add(long seed, const std::string& reportJson, std::string& error);
  // Each kind's place in the picture's markers and colours: the kinds jumped
  // first, then by the shield they ask for, then by name.
  std::vector<int> DrawingSlots() const;

 private:
  int KindIndex(const std::string& kind, const std::string& answer);
};

// A target of the run and whether it was met, with the figure that says so.
struct Verdict {
  std::string target;
  bool met = false;
  std::string figure;
};

std::vector<Verdict> Targets(const std::vector<Run>& runs, int seconds);

struct Summary {
  int seeds = 0;
  long first = 1;
  int seconds = 0;
  std::string scene;
  std::vector<Run> runs;

  // The same runs give the same document: no wall time in it.
  nlohmann::json Json() const;
};

std::string Svg(const Summary& summary);

}  // namespace fairness
