// The committed street run (tests/fixtures/Street/play.txt, seed 7, 4000
// frames): every shield blocks its hazard, a wrong shield and a trash can
// kill, a jump clears a can, a bird gives a shard, each hint shows once, and a
// continued cat outlives its killer; twice the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/AssetMirror.h"
#include "support/Programs.h"

namespace hazards_test {
namespace {

using testing_support::GameBinary;
using testing_support::ReadWhole;

// Sets `field` of every component of `type` in a scene or template file
// (of those `which` accepts) to `value`.
void SetField(nlohmann::json& node, const std::string& type, const std::string& field, const nlohmann::json& value,
              const std::function<bool(const nlohmann::json&)>& which = {}) {
  // An empty `which` accepts each component of the type; otherwise it sees the fields as they are
  // before the change. Assigning through [] also adds the field when the component lacks it.
  if (node.is_object() && node.value("type", "") == type && node.contains("fields") && (!which || which(node["fields"])))
    node["fields"][field] = value;
  // Iterating an object visits its values, so components are found at any depth. The descent goes
  // on below a matching node too, which reaches components nested inside it.
  if (node.is_object() || node.is_array())
    for (auto& child : node) SetField(child, type, field, value, which);
}

// The shipped assets, but for the street's numbers the script's taps were
// timed against (its speeds, the hazard spawner's gaps and delays, the
// bonus's delay, the cat's jump and the trash can's width); the shipped ones
// are tuned by the fairness run and may move on.
std::string ScriptedAssets(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path shipped = NL_ASSET_DIR, mirror = dir / "assets";
  // Both plays of a test share `dir`, so the second one reuses the mirror the first one wrote and
  // the two runs read the same assets.
  if (fs::exists(mirror)) return mirror.string();
  const std::vector<fs::path> files = {"scenes/Street.json", "templates/Cat.json", "templates/Street/TrashCan.json"};
  testing_support::MirrorAssetsBut(shipped, mirror, files);
  std::vector<nlohmann::json> json;
  // The index in `json` follows the order of `files`: 0 is the street, 1 the cat, 2 the trash can.
  // A new file has to go at the end, or the indices below move. The last two arguments make a
  // parse error throw and let the files hold comments.
  for (const fs::path& file : files) json.push_back(nlohmann::json::parse(ReadWhole(shipped / file), nullptr, true, true));
  auto& street = json[0];
  SetField(street, "LevelManagerCat", "InitialSpeed", 40);
  SetField(street, "DistanceSpawner", "MinimumGapInitial", {16, 0, 0});
  SetField(street, "DistanceSpawner", "MaximumGapInitial", {28, 0, 0});
  SetField(street, "DistanceSpawner", "MinimumGapFinal", {36, 0, 0});
  SetField(street, "DistanceSpawner", "MaximumGapFinal", {52, 0, 0});
  SetField(street, "DistanceSpawner", "InitialDelay", 0);
  // The filter picks out the one kind of TimedSpawner whose MinSpawnTime is 20 and leaves others
  // at their shipped delay. It reads a const object with [], so each TimedSpawner in the street
  // needs that field.
  SetField(street, "TimedSpawner", "InitialDelay", 10, [](const nlohmann::json& f) { return f["MinSpawnTime"] == 20; });
  SetField(json[1], "CatCharacter", "JumpForce", 13);
  SetField(json[1], "PhysicsBody", "gravityScale", 4.42);
  SetField(json[2], "BoxCollider", "size", {0.7, 1.0});
  // The temporary stream is closed at the end of each statement, so the files are complete on disk
  // before the game starts.
  for (size_t i = 0; i < files.size(); ++i) std::ofstream(mirror / files[i]) << json[i].dump(1);
  return mirror.string();
}

std::string Play(const std::filesystem::path& dir, const std::string& name, int& status) {
  const std::string trace = (dir / name).string();
  const std::string assets = ScriptedAssets(dir);
  // The data directory carries the trace's name, so whatever the first run saves cannot reach the
  // second. The quotes keep paths with spaces whole for the shell.
  const std::string command = "'" + GameBinary() + "' --headless --assets '" + assets + "' --data-dir '" +
                              (dir / ("data-" + name)).string() + "' --scene Street --seed 7 --frames 4000 --dt 0.0166667 --input '" +
                              NL_SOURCE_DIR + "/tests/fixtures/Street/play.txt' --trace '" + trace + "' >/dev/null 2>&1";
  status = testing_support::ShellStatus(command);
  return ReadWhole(trace);
}

// Plays the script once and walks its trace line by line, keeping flags and counters that depend
// on the order of the records, then plays it again and compares the raw text.
TEST(StreetHazardsRunTest, TheCommittedRunShowsEveryRuleOnceAndRepeatsByteForByte) {
  if (GameBinary().empty()) GTEST_SKIP() << "no ninelives binary beside the tests";
  const auto dir = std::filesystem::temp_directory_path() / ("nl-hazards-run-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, since ScriptedAssets would take
  // an old mirror as it is.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  int status = -1;
  const std::string first = Play(dir, "a.jsonl", status);
  ASSERT_EQ(status, 0);

  std::set<std::string> spawned, hints, blocked;
  bool impact = false, wrongShieldKill = false, trashKill = false, avoided = false, birdShard = false;
  int shards = 0, deaths = 0, resets = 0, lifeLostAfterReset = 0;
  std::string lastKiller;
  bool killerGoneAfterReset = false;
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) {
    const auto r = nlohmann::json::parse(line);
    const std::string kind = r["kind"];
    if (kind == "log") {
      ASSERT_NE(r["level"], "error") << line;
      // Counts log lines that report GameInProgress, so the run has to enter play at least twice
      // to pass below.
      if (r["text"] == " Status is :GameInProgress") ++deaths;
      if (r["text"] == "reset level") {
        // Both results start over at each reset, so in the end they describe just the stretch
        // after the last one. `lastKiller` is kept, because it names the hazard that killed before
        // the reset.
        ++resets;
        lifeLostAfterReset = 0;
        killerGoneAfterReset = false;
      }
    }
    if (kind == "event" && r["name"] == "LifeLost") ++lifeLostAfterReset;
    if (kind == "spawn") spawned.insert(r["template"].get<std::string>());
    if (kind == "recycle" && r["object"] == lastKiller) killerGoneAfterReset = true;
    // Stays true once seen: a block is added to `blocked` only if some shield_impact came earlier
    // in the trace.
    if (kind == "param" && r["name"] == "shield_impact" && r["value"] == true) impact = true;
    if (kind == "hint") hints.insert(r["type"].get<std::string>());
    if (kind == "pickup" && r["type"] == "Bird") {
      // Each bird must add exactly one shard to the count of the one before, starting from none:
      // 1, 2, 3 and so on.
      EXPECT_EQ(r["shards"].get<int>(), shards + 1) << line;
      shards = r["shards"];
      birdShard = true;
    }
    // Records of other kinds need not have the fields read next, and [] on a const object requires
    // them.
    if (kind != "hazard") continue;
    const std::string outcome = r["outcome"], needs = r["needs"], shield = r["shield"];
    if (outcome == "blocked") {
      EXPECT_EQ(shield, needs) << line;
      if (impact) blocked.insert(needs);
    }
    if (outcome == "killed") {
      lastKiller = r["hazard"];
      // A trash can's kill is kept apart, so it cannot pass for a kill by the wrong shield.
      if (r["type"] == "TrashCan") trashKill = true;
      else wrongShieldKill = wrongShieldKill || shield != needs;
    }
    if (outcome == "avoided") avoided = true;
  }
  EXPECT_TRUE(spawned.count("TrashCan") && spawned.count("RainCloud") && spawned.count("Dog") &&
              spawned.count("Alien") && spawned.count("Bird"));
  EXPECT_EQ(blocked, (std::set<std::string>{"Rain", "Dog", "Alien"}));
  EXPECT_TRUE(wrongShieldKill);
  EXPECT_TRUE(trashKill);
  EXPECT_TRUE(avoided);
  EXPECT_TRUE(birdShard);
  EXPECT_EQ(hints, (std::set<std::string>{"rain", "dog", "ufo"}));
  size_t hintLines = 0;
  // The set above folds repeats together: a second rain hint would leave it at three entries but
  // make this count four.
  for (size_t at = first.find("\"kind\":\"hint\""); at != std::string::npos; at = first.find("\"kind\":\"hint\"", at + 1))
    ++hintLines;
  EXPECT_EQ(hintLines, 3u) << "one hint per kind and scene load";
  EXPECT_GE(deaths, 2);
  EXPECT_GE(resets, 2);
  EXPECT_EQ(lifeLostAfterReset, 0) << "the continued cat lives on";
  EXPECT_TRUE(killerGoneAfterReset) << "the killer scrolled away while the new cat lived";

  const std::string again = Play(dir, "b.jsonl", status);
  EXPECT_EQ(status, 0);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both traces in full.
  EXPECT_TRUE(again == first) << "the same seed and script give the same bytes";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hazards_test
