#pragma once
// The fairness run's figures: each seed's autoplay report added to the run of
// its reaction time, then the summary as JSON and the picture as SVG.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fairness {

struct Point {
  int kind;     // index into kKinds
  float speed;  // the level's speed
  float value;  // slack or gap, seconds
};

struct DeathAt {
  long seed = 0;
  double time = 0;
  int frame = 0;
  std::string kind;
  float speed = 0;
};

struct Smallest {
  float slack = 1e9f;
  std::string kind;
  long seed = -1;
  double time = 0;
  float speed = 0;
};

// The obstacle kinds in the order of the picture's colours.
extern const char* const kKinds[4];

struct Run {
  int reactionMs = 150;
  size_t seeds = 0;
  size_t met = 0;
  int gameOvers = 0;
  int birds = 0;
  double simulatedSeconds = 0;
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

  // One seed's report (the game's --autoplay-report); false with why.
  bool Add(long seed, const std::string& reportJson, std::string& error);
};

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
