// The folders of src/ include only what the README's dependency table allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Edge = std::pair<std::string, std::string>;

// A file that cannot be opened comes back as an empty string, not as an error. For the README that
// leaves an empty table, which the row count assertion in the test then reports.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The node of a path under src/: "core", "platform/scene", "platform/Engine".
std::string NodeOf(const std::string& relative) {
  // A file directly under src/ has no slash and becomes a node under its full name, extension
  // included.
  const size_t slash = relative.find('/');
  if (slash == std::string::npos) return relative;
  const std::string top = relative.substr(0, slash);
  if (top != "platform") return top;
  const std::string rest = relative.substr(slash + 1);
  const size_t next = rest.find('/');
  if (next != std::string::npos) return "platform/" + rest.substr(0, next);
  return "platform/" + fs::path(rest).stem().string();  // a file at the top of platform/
}

// Splits a table row at its bars and trims the spaces: "| `core` | `platform/base` |" gives the
// two cells "`core`" and "`platform/base`". Nothing follows the last bar, so the final getline
// fails and adds no empty cell.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream s(line);
  std::string cell;
  std::getline(s, cell, '|');  // before the first bar
  while (std::getline(s, cell, '|')) {
    // In a blank cell the search returns npos, so this erase empties it; below, npos + 1 wraps to
    // 0 and the second erase has nothing left to remove.
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    cells.push_back(cell);
  }
  return cells;
}

// The names in backticks of a cell, "engine modules" as a name of its own.
std::vector<std::string> Names(const std::string& cell) {
  std::vector<std::string> names;
  static const std::regex quoted("`([^`]+)`");
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  if (cell.find("engine modules") != std::string::npos) names.push_back("engine modules");
  return names;
}

// What the README grants: for each folder the nodes it may include, and the single edges tolerated
// until they are removed.
struct Table {
  std::map<std::string, std::set<std::string>> allowed;
  std::set<Edge> pending;
};

// Walks the README line by line. A known header row opens a section, a line that does not start
// with a bar closes it, and the rows between are read according to the section.
Table ReadTable(const std::string& readme) {
  Table t;
  std::stringstream lines(readme);
  std::string line;
  int section = 0;  // 1: the dependency table, 2: the edges still to remove
  while (std::getline(lines, line)) {
    if (line.rfind("| folder | may include |", 0) == 0) section = 1;
    else if (line.rfind("| from | to |", 0) == 0) section = 2;
    else if (line.rfind("|", 0) != 0) section = 0;
    else if (line.rfind("|---", 0) == 0) continue;
    else if (section == 1) {
      auto cells = Cells(line);
      auto from = Names(cells.at(0));
      // The at() calls throw on a row that lacks its second cell or has no backticked name in the
      // first, so a malformed row fails the test and is not passed over.
      auto to = Names(cells.at(1));
      // Indexing creates the entry even when the second cell names nothing, so a folder that may
      // include nothing still counts as having a row.
      t.allowed[from.at(0)].insert(to.begin(), to.end());
    } else if (section == 2) {
      auto cells = Cells(line);
      t.pending.insert({Names(cells.at(0)).at(0), Names(cells.at(1)).at(0)});
    }
  }
  // "engine modules": every platform entry but the engine itself and the backends.
  std::set<std::string> modules;
  // Runs after the last line is read, because a row may say "engine modules" before the rows that
  // define them have been seen.
  for (const auto& [node, _] : t.allowed)
    if (node.rfind("platform/", 0) == 0 && node != "platform/Engine" && node != "platform/backend") modules.insert(node);
  // erase returns how many names it removed, so the set of modules goes in only where the
  // placeholder stood.
  for (auto& [node, to] : t.allowed)
    if (to.erase("engine modules")) to.insert(modules.begin(), modules.end());
  return t;
}

// Every edge between two nodes, with a file that makes it.
std::map<Edge, std::string> IncludeEdges(const fs::path& src) {
  std::map<Edge, std::string> edges;
  // Matches quoted includes that open a line, with spaces allowed around the hash; angle brackets
  // and lines commented out with slashes do not match.
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string from = NodeOf(file);
    std::stringstream text(ReadAll(entry.path()));
    std::string line;
    std::smatch m;
    while (std::getline(text, line)) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      if (!fs::exists(src / target)) continue;  // not one of ours
      const std::string to = NodeOf(target);
      // emplace keeps the first file found for an edge, so a failure shows one example and not the
      // full list.
      if (to != from) edges.emplace(Edge{from, to}, file + " includes " + target);
    }
  }
  return edges;
}

TEST(LayersTest, EveryIncludeUnderSrcIsAllowedByTheReadmeTable) {
  const fs::path root = NL_SOURCE_DIR;
  const Table table = ReadTable(ReadAll(root / "README.md"));
  // A changed table header would leave the table empty and blame each folder in turn; this stops
  // first with the real cause.
  ASSERT_GT(table.allowed.size(), 10u) << "the README's dependency table was not found";
  const auto edges = IncludeEdges(root / "src");
  ASSERT_FALSE(edges.empty());

  for (const auto& [edge, where] : edges) {
    const auto& [from, to] = edge;
    auto row = table.allowed.find(from);
    if (row == table.allowed.end()) {
      ADD_FAILURE() << "src/" << from << " has no row in the README's dependency table (" << where << ")";
      continue;
    }
    if (row->second.count(to) || table.pending.count(edge)) continue;
    ADD_FAILURE() << from << " may not include " << to << ": " << where;
  }
  // The other direction: a tolerated edge that no file makes any more fails too, so the exception
  // cannot linger and let the include back in.
  for (const Edge& edge : table.pending)
    EXPECT_TRUE(edges.count(edge)) << edge.first << " no longer includes " << edge.second
                                   << ": strike it from the README's edges still to remove";
}

TEST(LayersTest, NodesAreFoldersAndTheTopFilesOfTheEngine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"core/LevelManagerCat.cpp", "core"},
      {"platform/scene/World.h", "platform/scene"},
      {"platform/backend/sdl/SdlBackend.cpp", "platform/backend"},
      {"platform/Engine.cpp", "platform/Engine"},
      {"platform/EngineSystem.h", "platform/EngineSystem"},
  };
  for (const auto& [path, node] : cases) EXPECT_EQ(NodeOf(path), node) << path;
}

}  // namespace
