// The street as shipped: what it holds, a frame of it that allocates nothing,
// pauses that never stack hazards, and the long scripted run of the binary
// (fair gaps, spawns only while the run is on, copies recycled, the pools
// never growing, the same bytes for the same seed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "bot/AutoPlayer.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "hazards/Bird.h"
#include "hazards/Hazard.h"
#include "hazards/PickableObject.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "player/CatCharacter.h"
#include "player/ShieldsVisual.h"
#include "support/AllocationCounter.h"
#include "support/AssetMirror.h"
#include "support/Programs.h"
#include "world/DistanceSpawner.h"
#include "world/LinkedSpawner.h"
#include "world/MovingObject.h"
#include "world/MultipleObjectPooler.h"
#include "world/OutOfBoundsRecycle.h"
#include "world/PoolableObject.h"
#include "world/SceneRunFixture.h"
#include "world/SimpleObjectPooler.h"
#include "world/TimedSpawner.h"

namespace world_test {
namespace {

using testing_support::ReadWhole;

class StreetSceneTest : public scrolling_test::SceneRunTest {
 protected:
  StreetSceneTest() : SceneRunTest("Street") {}

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

  // The hazards' chain; the prop row behind the lane chains its own.
  static game::DistanceSpawner& Hazards() {
    std::vector<game::DistanceSpawner*> spawners;
    eng::World::Current().FindComponents(spawners);
    EXPECT_EQ(spawners.size(), 2u);
    const auto hazards = std::find_if(spawners.begin(), spawners.end(),
                                      [](game::DistanceSpawner* s) { return s->Name() == "HazardSpawner"; });
    EXPECT_NE(hazards, spawners.end());
    return **hazards;
  }
};

TEST_F(StreetSceneTest, TheStreetChainsFourHazardsAndSendsBirdsAndBonusesWithoutTiles) {
  Start();
  Run(2);
  eng::World& world = eng::World::Current();
  std::vector<game::LinkedSpawner*> linked;
  world.FindComponents(linked);
  EXPECT_TRUE(linked.empty()) << "ground and houses scroll as layers, not tiles";
  std::vector<game::TimedSpawner*> timed;
  world.FindComponents(timed);
  EXPECT_EQ(timed.size(), 2u) << "birds and speed bonuses";

  auto* pool = Hazards().Get<game::MultipleObjectPooler>();
  ASSERT_NE(pool, nullptr);
  // Every chained kind is a hazard, and between them they ask for each of
  // the cat's answers: the jump and the three shields.
  std::set<std::string> kinds, answers;
  for (const auto& ref : pool->GameObjectsToPool) {
    kinds.insert(ref.Get()->Name());
    const auto* hazard = ref.Get()->Get<game::Hazard>();
    ASSERT_NE(hazard, nullptr) << ref.Get()->Name();
    answers.insert(hazard->Answer().Name());
  }
  EXPECT_EQ(answers, (std::set<std::string>{"jump", "Rain", "Dog", "Alien"}));

  const int enemy = eng::Layers::NameToLayer("Enemy"), pickups = eng::Layers::NameToLayer("Pickups");
  ASSERT_GE(pickups, 0);
  std::vector<std::string> names(kinds.begin(), kinds.end());
  names.insert(names.end(), {"Bird", "SpeedBonus", "Coin"});
  for (const std::string& name : names) {
    eng::SceneObject* original = nullptr;
    world.ForEachObject([&](eng::SceneObject& o) {
      if (o.Name() == name && o.Parent() && o.Parent()->Name() == "Templates") original = &o;
    }, true);
    ASSERT_NE(original, nullptr) << name;
    const bool hazard = kinds.count(name) > 0;
    EXPECT_EQ(original->Layer(), hazard ? enemy : pickups) << name;
    auto* trigger = original->Get<eng::BoxCollider>();
    ASSERT_NE(trigger, nullptr) << name;
    EXPECT_TRUE(trigger->isTrigger) << name;
    auto* poolable = original->Get<game::PoolableObject>();
    ASSERT_NE(poolable, nullptr) << name;
    EXPECT_EQ(poolable->BoundsBasedOn, game::WaysToDetermineBounds::Collider2D) << name;
    EXPECT_NE(original->Get<game::MovingObject>(), nullptr) << name;
    EXPECT_NE(original->Get<game::OutOfBoundsRecycle>(), nullptr) << name;
    // The root is the ground contact: one spawner height serves every kind.
    EXPECT_GE(trigger->WorldBounds().Min().y, original->GetTransform().Position().y - 1e-4f) << name;
  }
  for (const auto& e : log_.Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}

// Once by a cat that cannot lose (the hazards meet its shields all along),
// once as the fairness run plays it: the bot presses the buttons, jumps the
// trash cans and switches the shields.
TEST_F(StreetSceneTest, ASteadyFrameOfTheRunningStreetAllocatesNothing) {
  struct Player {
    const char* name;
    bool bot;
  };
  for (const Player& player : {Player{"an immune cat", false}, Player{"the bot", true}}) {
    SCOPED_TRACE(player.name);
    session_.reset();  // the session closes its backend; Start makes both anew
    options_.dataDir = (dir_ / (std::string("data-") + (player.bot ? "bot" : "immune"))).string();
    if (player.bot) options_.autoplay = bot::AutoPlayer::kDefaultReaction;
    Start();
    ASSERT_FALSE(HasFailure());
    // The headless backend's list of sound calls is the tests' record, not the game's.
    static_cast<eng::HeadlessBackend&>(*backend_).Sound().Record(false);
    if (!player.bot)
      for (const auto& character : game::LevelManagerCat::Instance()->PlayableCharacters)
        if (auto* cat = dynamic_cast<game::CatCharacter*>(character.Get())) {
          cat->StartImmunityDuration = 3600;
        }
    // Birds and bonuses fly past as before: catching one clones its effects,
    // which is no steady frame.
    std::vector<game::SimpleObjectPooler*> pickupPools;
    eng::World::Current().FindComponents(pickupPools);
    for (auto* pool : pickupPools)
      for (eng::Component* c : {static_cast<eng::Component*>(pool->GameObjectToPool->Get<game::Bird>()),
                                static_cast<eng::Component*>(pool->GameObjectToPool->Get<game::PickableObject>())})
        if (c) c->SetEnabled(false);
    int impacts = 0;
    struct ImpactCounter : eng::TraceSink {
      int* count;
      explicit ImpactCounter(int* c) : count(c) {}
      void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
        if (kind != "param") return;
        for (const auto& f : fields)
          if (auto* v = std::get_if<std::string_view>(&f.value); f.name == "name" && v && *v == "shield_impact")
            ++*count;
      }
    } counter(&impacts);
    eng::TraceSink* before = eng::Trace::Sink();
    eng::Trace::SetSink(&counter);
    // The countdown, then the pools, timers and lists at their working sizes,
    // each shield raised once (its first raise wakes its animation) and
    // taught once (the teaching line is no steady frame).
    Run(2400);
    using Status = game::GameStatus;
    ASSERT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameInProgress);
    const size_t metBefore = player.bot ? session_->Bot()->Meetings().size() : 0;
    log_.Reserve(4096);  // the test's record of the log lines, not the game's
    const size_t allocations = testing_support::AllocationsDuring([&] { Run(1200); });
    eng::Trace::SetSink(before);
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(impacts, 4) << "hazards met the shields";
    EXPECT_EQ(game::LevelManagerCat::Instance()->CurrentPlayableCharacters.size(), 1u) << "the cat is alive";
    EXPECT_EQ(game::GameManagerCat::Instance()->Status(), Status::GameInProgress);
    if (player.bot) {
      EXPECT_TRUE(session_->Bot()->Deaths().empty()) << "the bot kept its lives";
      EXPECT_GT(session_->Bot()->Meetings().size(), metBefore + 4) << "and met hazards meanwhile";
    }
  }
}

// A headless run builds no frames, as no one sees them; drawing them changes
// nothing the game does: the bot's half minute of the street leaves the same
// trace either way.
TEST_F(StreetSceneTest, AHeadlessRunDrawsNoFramesAndDrawingThemChangesNothing) {
  options_.autoplay = bot::AutoPlayer::kDefaultReaction;
  options_.seed = 3;
  std::string traces[2];
  for (bool draw : {false, true}) {
    SCOPED_TRACE(draw ? "drawn" : "not drawn");
    session_.reset();
    options_.drawHeadless = draw;
    options_.dataDir = Path(draw ? "data-drawn" : "data-undrawn");
    options_.traceFile = Path(draw ? "drawn.jsonl" : "undrawn.jsonl");
    Start();
    Run(1800);
    const auto& drawing = static_cast<eng::HeadlessBackend&>(*backend_).Drawing();
    EXPECT_EQ(drawing.Frames(), draw ? 1800 : 0);
    session_.reset();  // closes the trace
    traces[draw] = ReadWhole(options_.traceFile);
  }
  EXPECT_GT(traces[0].size(), 1000u);
  EXPECT_TRUE(traces[0] == traces[1]) << "the traces differ";
}

// A pause breaks the hazard chain while its last copy is still coming; two
// pauses a second must not drop a new hazard onto it.
TEST_F(StreetSceneTest, PausingEveryTenFramesForHalfAMinuteLeavesNoHazardsOverlapping) {
  std::string script;
  for (int f = 300; f <= 300 + 1800; f += 10) script += std::to_string(f) + " tap Pause\n";
  Put("pauses.txt", script);
  options_.inputFile = Path("pauses.txt");
  Start();
  Run(290);
  auto* pool = Hazards().Get<game::MultipleObjectPooler>();
  int pausedFrames = 0, checks = 0;
  std::set<const eng::SceneObject*> seen;
  for (int n = 0; n < 1820; ++n) {
    session_->RunFrame(kDt);
    pausedFrames += game::GameManagerCat::Instance()->Status() == game::GameStatus::Paused;
    std::vector<std::pair<float, float>> spans;
    for (const auto& ref : pool->PooledObjects()) {
      eng::SceneObject* copy = ref.Get();
      if (!copy || !copy->ActiveInScene()) continue;
      seen.insert(copy);
      const eng::Bounds b = copy->Get<game::PoolableObject>()->GetBounds();
      spans.emplace_back(b.Min().x, b.Max().x);
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i, ++checks)
      ASSERT_GT(spans[i].first, spans[i - 1].second) << "hazards overlap on frame " << 290 + n + 1;
  }
  EXPECT_GT(pausedFrames, 800) << "half of the time paused";
  EXPECT_GT(seen.size(), 10u) << "hazards kept coming";
  EXPECT_GT(checks, 1000);
}

// ---- the long scripted run of the binary ----

struct Played {
  int status = -1;
  std::string trace;
};

class StreetRunTest : public StreetSceneTest {
 protected:
  void SetUp() override {
    binary_ = testing_support::GameBinary();
    if (binary_.empty()) GTEST_SKIP() << "no ninelives binary beside the tests";
  }
  // The shipped assets, but for a cat whose start immunity outlasts the run:
  // hazards end lives now, and this run measures the spawners over all of it.
  void UseAnImmortalCat() {
    const std::filesystem::path shipped = NL_ASSET_DIR, mirror = dir_ / "assets";
    const std::filesystem::path written = testing_support::MirrorAssetsBut(shipped, mirror, "templates/Cat.json");
    auto cat = nlohmann::json::parse(ReadWhole(shipped / "templates" / "Cat.json"), nullptr, true, true);
    int set = 0;
    for (auto& component : cat["objects"][0]["components"])
      if (component["type"] == "CatCharacter") component["fields"]["StartImmunityDuration"] = 3600, ++set;
    ASSERT_EQ(set, 1) << "the cat template has one character";
    std::ofstream(written) << cat.dump(1);
    assets_ = mirror.string();
  }
  Played Play(int seed, const std::string& name) const {
    const std::string trace = Path(name);
    const std::string command = "'" + binary_ + "' --headless --assets '" + assets_ + "' --data-dir '" +
                                Path("data-" + name) + "' --scene Street --seed " + std::to_string(seed) +
                                " --frames 7200 --dt 0.0166667 --input '" + Path("tap.txt") + "' --trace '" + trace +
                                "' >/dev/null 2>'" + Path(name + ".err") + "'";
    return {testing_support::ShellStatus(command), ReadWhole(trace)};
  }
  std::string binary_;
  std::string assets_ = NL_ASSET_DIR;
};

// The street's own numbers, so that tuning them keeps this test true.
struct StreetNumbers {
  float initialSpeed = 0, maximumSpeed = 0;
  float minInitial = 0, maxInitial = 0, minFinal = 0, maxFinal = 0;
  std::set<std::string> spawned;  // every template a spawner's pool holds
};

void Visit(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& f) {
  f(node);
  if (node.is_object() || node.is_array())
    for (const auto& child : node) Visit(child, f);
}

nlohmann::json ReadAsset(const std::string& path) {
  return nlohmann::json::parse(ReadWhole(std::string(NL_ASSET_DIR) + "/" + path + ".json"), nullptr, true, true);
}

// The templates pooled by a scene or template file and by the templates it
// places (their ids are their own file's).
void AddPooled(const nlohmann::json& file, std::set<std::string>& spawned) {
  std::map<int, std::string> templates;
  std::vector<int> pooled;
  Visit(file, [&](const nlohmann::json& j) {
    if (!j.is_object()) return;
    if (j.contains("template")) {
      const std::string path = j["template"];
      if (j.contains("id")) templates[j["id"].get<int>()] = std::filesystem::path(path).filename().string();
      AddPooled(ReadAsset(path), spawned);
    }
    if (!j.contains("type") || !j.contains("fields")) return;
    const auto& f = j["fields"];
    if (j["type"] == "MultipleObjectPooler")
      for (const auto& ref : f["GameObjectsToPool"]) pooled.push_back(ref["ref"]);
    else if (j["type"] == "SimpleObjectPooler")
      pooled.push_back(f["GameObjectToPool"]["ref"]);
  });
  for (int id : pooled) spawned.insert(templates[id]);
}

StreetNumbers ReadStreet() {
  StreetNumbers n;
  const auto scene = ReadAsset("scenes/Street");
  AddPooled(scene, n.spawned);
  Visit(scene, [&](const nlohmann::json& j) {
    if (!j.is_object()) return;
    if (!j.contains("type") || !j.contains("fields")) return;
    const auto& f = j["fields"];
    const std::string type = j["type"];
    if (type == "LevelManagerCat") {
      n.initialSpeed = f["InitialSpeed"];
      n.maximumSpeed = f["MaximumSpeed"];
    } else if (type == "DistanceSpawner") {
      n.minInitial = f["MinimumGapInitial"][0];
      n.maxInitial = f["MaximumGapInitial"][0];
      n.minFinal = f["MinimumGapFinal"][0];
      n.maxFinal = f["MaximumGapFinal"][0];
    }
  });
  return n;
}

TEST_F(StreetRunTest, TheLongTappedRunIsFairRecyclesAndRepeatsByteForByte) {
  std::string taps;
  for (int f = 120; f <= 7200; f += 120) taps += std::to_string(f) + " tap MainAction\n";
  Put("tap.txt", taps);
  UseAnImmortalCat();
  ASSERT_FALSE(HasFailure());
  const Played first = Play(3, "a.jsonl");
  ASSERT_EQ(first.status, 0) << ReadWhole(Path("a.jsonl.err"));
  const StreetNumbers street = ReadStreet();
  ASSERT_EQ(street.spawned.size(), 11u) << "four hazards, birds, bonuses and five sidewalk props";

  std::string status;
  std::set<std::string> spawnedKinds;
  std::map<std::string, bool> inPlay;  // copy name: spawned and not yet back
  std::map<std::string, double> spawnedAt;
  int chained = 0, recycled = 0, livesLost = 0;
  double end = 0, playing = 0, playingSince = 0;  // seconds in GameInProgress: hazards now end runs
  std::istringstream lines(first.trace);
  for (std::string line; std::getline(lines, line);) {
    const auto r = nlohmann::json::parse(line);
    const std::string kind = r["kind"];
    end = r["time"];
    ASSERT_NE(kind, "pool") << "the fill is sized for the whole run: " << line;
    if (kind == "log") {
      ASSERT_NE(r["level"], "error") << line;
    }
    if (kind == "status") {
      livesLost += r["value"] == "LifeLost";
      if (status == "GameInProgress") playing += r["time"].get<double>() - playingSince;
      status = r["value"];
      playingSince = r["time"];
    }
    if (kind == "scene") inPlay.clear();  // a game over reloads the street with fresh copies
    if (kind == "spawn") {
      const std::string object = r["object"];
      spawnedKinds.insert(r["template"].get<std::string>());
      ASSERT_FALSE(inPlay[object]) << "spawned while still in play: " << line;
      inPlay[object] = true;
      spawnedAt[object] = r["time"];
      if (r["spawner"] != "HazardSpawner") continue;
      ASSERT_EQ(status, "GameInProgress") << line;
      if (!r["chained"].get<bool>()) continue;
      ++chained;
      const float speed = r["speed"];
      const float t = std::clamp((speed - street.initialSpeed) / (street.maximumSpeed - street.initialSpeed), 0.0f, 1.0f);
      const float lo = street.minInitial + (street.minFinal - street.minInitial) * t;
      const float hi = street.maxInitial + (street.maxFinal - street.maxInitial) * t;
      ASSERT_TRUE(r.contains("gap")) << line;
      ASSERT_GE(r["gap"].get<float>(), lo / 2 - 1e-3f) << line;
      ASSERT_LE(r["gap"].get<float>(), hi / 2 + 1e-3f) << line;
    }
    if (kind == "recycle") {
      const std::string object = r["object"];
      ASSERT_TRUE(inPlay[object]) << "recycled without a spawn: " << line;
      inPlay[object] = false;
      ++recycled;
    }
  }
  EXPECT_EQ(spawnedKinds, street.spawned);
  EXPECT_EQ(livesLost, 0) << "the immortal cat saw the whole run";
  if (status == "GameInProgress") playing += end - playingSince;
  // Per minute of play, as many as a cat that never died saw (40 chained, 60
  // recycled in the two minutes of the run).
  ASSERT_GT(playing, 20.0);
  EXPECT_GT(chained, 40 * playing / 120 - 2);
  EXPECT_GT(recycled, 60 * playing / 120 - 2);
  // A copy scrolls from its spawn to the recycle margin in well under 15 s.
  for (const auto& [object, playing] : inPlay)
    if (playing) {
      EXPECT_GT(spawnedAt[object], end - 15) << object << " never went back";
    }

  const Played again = Play(3, "b.jsonl");
  ASSERT_EQ(again.status, 0);
  EXPECT_TRUE(again.trace == first.trace) << "the same seed gives the same bytes";
  const Played other = Play(4, "c.jsonl");
  ASSERT_EQ(other.status, 0);
  EXPECT_FALSE(other.trace == first.trace) << "another seed, another street";
}

}  // namespace
}  // namespace world_test
