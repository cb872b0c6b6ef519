// Every singleton of the game takes the engine's one shape: it derives from
// eng::Singleton<T, rule> and is reached through T::Instance(). A class of
// its own that keeps a static handle to itself, or an accessor of its own,
// fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The hand-written shapes, each a line of a header or a .cpp.
std::vector<std::string> OtherShapes(const std::string& file, const std::string& text) {
  static const std::vector<std::pair<std::regex, const char*>> shapes = {
      {std::regex(R"(static[^;()]*Ref<[^;]*>\s+_?[Ii]nstance\b)"), "a static handle named instance"},
      {std::regex(R"(static\s+[\w:]+\s*\*\s*_?[Ii]nstance\s*\()"), "a static accessor of its own"},
      {std::regex(R"(\bRef<\w+>\s+\w+::_?[Ii]nstance\s*;)"), "a static handle defined in a .cpp"},
      {std::regex(R"(\b_instance\b)"), "a hand-kept _instance"},
  };
  std::vector<std::string> found;
  std::stringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n)
    for (const auto& [shape, what] : shapes)
      if (std::regex_search(line, shape)) found.push_back(file + ":" + std::to_string(n) + ": " + what + ": " + line);
  return found;
}

TEST(SingletonShapeTest, NoFileButTheEnginesSingletonKeepsAnInstanceOfItsOwn) {
  const fs::path src = fs::path(NL_SOURCE_DIR) / "src";
  std::string problems;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    if (file == "platform/scene/Singleton.h") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& p : OtherShapes(file, text.str())) problems += p + "\n";
  }
  EXPECT_GT(files, 100u);
  EXPECT_EQ(problems, "") << "derive from eng::Singleton<T, rule> (platform/scene/Singleton.h) instead";
}

TEST(SingletonShapeTest, EachHandWrittenShapeIsTold) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"  static eng::Ref<GameManagerCat> Instance;", true},
      {"  static inline eng::Ref<SocialSystem> _instance;", true},
      {"  static SocialSystem* Instance() { return _instance.Get(); }", true},
      {"  static PushServiceManager* instance() { return p; }", true},
      {"eng::Ref<Map> Map::Instance;", true},
      {"class Map : public eng::Singleton<Map, eng::SingletonRule::LastCreated> {", false},
      {"  if (GameManagerCat* game = GameManagerCat::Instance()) game->UnPause();", false},
      {"  static inline eng::Ref<ParallaxOffset> CurrentParallaxOffset;", false},
  };
  for (const auto& [line, other] : cases) EXPECT_EQ(!OtherShapes("f.h", line).empty(), other) << line;
}

}  // namespace
