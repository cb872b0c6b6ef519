// The folders of src/ include only what the README's dependency table allows.
// The table is read as a graph, which must have no cycle; the few mutual
// callers (the peers table) may include each other's header, but only from
// their .cpp files, so that no header of one needs the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

// A file's class: its path without the extension ("core/LevelManagerCat").
std::string ClassOf(const std::string& relative) {
  return (fs::path(relative).parent_path() / fs::path(relative).stem()).generic_string();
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

struct Table {
  std::map<std::string, std::set<std::string>> allowed;
  std::set<Edge> peers;  // both ways round
};

Table ReadTable(const std::string& readme) {
  Table t;
  std::stringstream lines(readme);
  std::string line;
  int section = 0;  // 1: the dependency table, 2: the peers
  while (std::getline(lines, line)) {
    if (line.rfind("| folder | may include |", 0) == 0) section = 1;
    else if (line.rfind("| peer | peer |", 0) == 0) section = 2;
    else if (line.rfind("|", 0) != 0) section = 0;
    else if (line.rfind("|---", 0) == 0) continue;
    else if (section == 1) {
      auto cells = Cells(line);
      auto from = Names(cells.at(0));
      auto to = Names(cells.at(1));
      t.allowed[from.at(0)].insert(to.begin(), to.end());
    } else if (section == 2) {
      auto cells = Cells(line);
      const std::string a = Names(cells.at(0)).at(0), b = Names(cells.at(1)).at(0);
      t.peers.insert({a, b});
      t.peers.insert({b, a});
    }
  }
  // "engine modules": every platform entry but the engine itself and the backends.
  std::set<std::string> modules;
  for (const auto& [node, _] : t.allowed)
    if (node.rfind("platform/", 0) == 0 && node != "platform/Engine" && node != "platform/backend") modules.insert(node);
  for (auto& [node, to] : t.allowed)
    if (to.erase("engine modules")) to.insert(modules.begin(), modules.end());
  return t;
}

// The table's cycles, each as "a -> b -> a"; none in a layered table.
std::vector<std::string> Cycles(const Table& table) {
  std::vector<std::string> cycles;
  std::map<std::string, int> state;  // 1: on the path, 2: done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    auto row = table.allowed.find(node);
    if (row != table.allowed.end())
      for (const std::string& next : row->second) {
        if (state[next] == 1) {
          std::string cycle;
          for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
          cycles.push_back(cycle + next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    path.pop_back();
    state[node] = 2;
  };
  for (const auto& [node, _] : table.allowed)
    if (state[node] == 0) visit(node);
  return cycles;
}

struct Include {
  std::string file;    // under src/, "core/LevelManagerCat.cpp"
  std::string target;  // "hud/GUIManagerCat.h"
};

// Every include of one of our files from another node.
std::vector<Include> CrossIncludes(const fs::path& src) {
  std::vector<Include> out;
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    std::stringstream text(ReadAll(entry.path()));
    std::string line;
    std::smatch m;
    while (std::getline(text, line)) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      if (!fs::exists(src / target)) continue;  // not one of ours
      if (NodeOf(target) != NodeOf(file)) out.push_back({file, target});
    }
  }
  return out;
}

// What is wrong with the table and the includes, in words; nothing when all is allowed.
std::vector<std::string> Check(const Table& table, const std::vector<Include>& includes) {
  std::vector<std::string> problems;
  for (const std::string& cycle : Cycles(table)) problems.push_back("the table has a cycle: " + cycle);
  for (const Include& inc : includes) {
    const std::string from = NodeOf(inc.file), to = NodeOf(inc.target);
    const std::string where = inc.file + " includes " + inc.target;
    auto row = table.allowed.find(from);
    if (row == table.allowed.end()) {
      problems.push_back("src/" + from + " has no row in the README's dependency table (" + where + ")");
      continue;
    }
    if (row->second.count(to)) continue;
    if (table.peers.count({ClassOf(inc.file), ClassOf(inc.target)})) {
      if (fs::path(inc.file).extension() == ".cpp") continue;
      problems.push_back("peers meet in their .cpp files only, with forward declarations in headers: " + where);
      continue;
    }
    problems.push_back(from + " may not include " + to + ": " + where);
  }
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(LayersTest, EveryIncludeUnderSrcIsAllowedByTheReadmeTable) {
  const fs::path root = NL_SOURCE_DIR;
  const Table table = ReadTable(ReadAll(root / "README.md"));
  ASSERT_GT(table.allowed.size(), 10u) << "the README's dependency table was not found";
  ASSERT_FALSE(table.peers.empty()) << "the README's peers table was not found";
  const auto includes = CrossIncludes(root / "src");
  ASSERT_FALSE(includes.empty());

  const std::vector<std::string> problems = Check(table, includes);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// What the check says of small tables and includes: a cycle anywhere in the
// table, a peer's include from a header, and an include the table does not
// allow each fail it.
TEST(LayersTest, ACycleAHeaderIncludeOfAPeerAndAForbiddenEdgeFail) {
  const std::string head = "| folder | may include |\n|---|---|\n";
  const std::string peers = "\n| peer | peer |\n|---|---|\n| `low/Manager` | `high/Screen` |\n";
  struct Case {
    const char* what;
    std::string rows;
    std::vector<Include> includes;
    const char* problem;  // "" when it passes
  };
  const std::vector<Case> cases = {
      {"layered", "| `low` | nothing |\n| `high` | `low` |\n", {{"high/Screen.h", "low/Manager.h"}}, ""},
      {"a peer's .cpp includes upwards", "| `low` | nothing |\n| `high` | `low` |\n",
       {{"low/Manager.cpp", "high/Screen.h"}}, ""},
      {"a cycle of two", "| `low` | `high` |\n| `high` | `low` |\n", {}, "cycle: high -> low -> high"},
      {"a cycle of three", "| `a` | `b` |\n| `b` | `c` |\n| `c` | `a` |\n| `low` | nothing |\n", {},
       "cycle: a -> b -> c -> a"},
      {"a peer's header includes upwards", "| `low` | nothing |\n| `high` | `low` |\n",
       {{"low/Manager.h", "high/Screen.h"}}, "in their .cpp files only"},
      {"no peers: a .cpp includes upwards", "| `low` | nothing |\n| `high` | `low` |\n",
       {{"low/Other.cpp", "high/Screen.h"}}, "low may not include high"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems = Check(ReadTable(head + c.rows + peers), c.includes);
    if (!*c.problem) {
      EXPECT_TRUE(problems.empty()) << Joined(problems);
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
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
