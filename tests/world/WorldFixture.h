#pragma once
// A small street built in code for the world's tests: the game and level
// managers (no countdown, no acceleration, no characters), so the run is in
// progress from the first frame at the speed a test sets, and templates whose
// bounds come from a 3D box (no physics needed). Trace records are kept.
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/GameManagerCat.h"
#include "core/LevelManagerCat.h"
#include "platform/base/Trace.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"
#include "world/MovingObject.h"
#include "world/OutOfBoundsRecycle.h"
#include "world/PoolableObject.h"

namespace world_test {

// Every trace record with its string, number and bool fields.
class Records : public eng::TraceSink {
 public:
  struct Entry {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> text;
    std::vector<std::pair<std::string, double>> number;
    std::string Text(std::string_view name) const {
      for (const auto& [n, v] : text)
        if (n == name) return v;
      return {};
    }
    double Number(std::string_view name) const {
      for (const auto& [n, v] : number)
        if (n == name) return v;
      return -1e9;
    }
    bool Has(std::string_view name) const {
      for (const auto& [n, v] : number)
        if (n == name) return true;
      return false;
    }
  };
  Records() { eng::Trace::SetSink(this); }
  ~Records() override { eng::Trace::SetSink(nullptr); }
  void Record(std::string_view kind, std::initializer_list<eng::TraceField> fields) override {
    Entry e{std::string(kind), {}, {}};
    for (const auto& f : fields) {
      if (auto* s = std::get_if<std::string_view>(&f.value)) e.text.emplace_back(f.name, *s);
      else if (auto* d = std::get_if<double>(&f.value)) e.number.emplace_back(f.name, *d);
      else if (auto* i = std::get_if<int64_t>(&f.value)) e.number.emplace_back(f.name, double(*i));
      else if (auto* b = std::get_if<bool>(&f.value)) e.number.emplace_back(f.name, *b ? 1.0 : 0.0);
    }
    entries.push_back(std::move(e));
  }
  std::vector<Entry> Of(std::string_view kind) const {
    std::vector<Entry> out;
    for (const auto& e : entries)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  std::vector<Entry> entries;
};

class WorldTest : public testing_support::EngineTest {
 protected:
  using Status = game::GameStatus;

  WorldTest() {
    app::RegisterAllTypes();
    game = world().CreateObject("GameManager")->Add<game::GameManagerCat>();
    start = world().CreateObject("Start");
    levelObject = world().CreateObject("LevelManager");
    level = levelObject->Add<game::LevelManagerCat>();
    level->StartingPosition = start;
    level->StartCountdown = 0;
    level->InitialSpeed = 10;
    level->MaximumSpeed = 30;
    level->SpeedAcceleration = 0;
    level->RecycleBounds = {{0, 0, 0}, {50, 10, 10}};
  }

  // A template (never active) with a 3D box of this width for its bounds, a
  // PoolableObject reading it, a MovingObject at the level's speed and an
  // OutOfBoundsRecycle.
  eng::SceneObject* MakeTemplate(const std::string& name, float width = 1) {
    eng::SceneObject* t = world().CreateObject(name, nullptr, eng::kSceneTemplates);
    t->Add<eng::BoxCollider3D>()->size = {width, 1, 1};
    t->Add<game::PoolableObject>()->BoundsBasedOn = game::WaysToDetermineBounds::Collider;
    t->Add<game::MovingObject>()->Speed = 10;
    t->Add<game::OutOfBoundsRecycle>();
    return t;
  }

  static float Left(const eng::SceneObject& o) {
    return o.GetTransform().Position().x - o.Get<game::PoolableObject>()->Size.x * 0.5f;
  }
  static float Right(const eng::SceneObject& o) {
    return o.GetTransform().Position().x + o.Get<game::PoolableObject>()->Size.x * 0.5f;
  }
  int Warnings(std::string_view part) const {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.level == eng::LogLevel::Warning && e.text.find(part) != std::string::npos;
    return n;
  }
  int Errors(std::string_view part) const {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.level == eng::LogLevel::Error && e.text.find(part) != std::string::npos;
    return n;
  }

  Records records;
  game::GameManagerCat* game = nullptr;
  game::LevelManagerCat* level = nullptr;
  eng::SceneObject* levelObject = nullptr;
  eng::SceneObject* start = nullptr;
};

}  // namespace world_test
