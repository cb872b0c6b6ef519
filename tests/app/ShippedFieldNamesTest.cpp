// Every scene, template and fuzz seed we ship names each component field by
// its current name: a renamed field's old name is read for one release only,
// and a player's log would warn about it at every load of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "platform/assets/JsonFile.h"
#include "platform/scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

// The component entries' fields that use a name a field had before it was renamed.
void CollectFormerNames(const nlohmann::json& v, const std::string& file, std::vector<std::string>& found) {
  if (v.is_object()) {
    auto type = v.find("type");
    auto fields = v.find("fields");
    if (type != v.end() && type->is_string() && fields != v.end() && fields->is_object()) {
      if (const eng::TypeInfo* info = eng::TypeRegistry::Get().FindByName(type->get<std::string>()))
        for (auto& [key, value] : fields->items())
          if (!info->FindField(key) && info->FindFormerField(key))
            found.push_back(file + ": " + info->Name() + " '" + key + "'");
    }
  }
  if (v.is_structured())
    for (const auto& child : v) CollectFormerNames(child, file, found);
}

TEST(ShippedFieldNamesTest, NoShippedFileUsesAFormerFieldName) {
  app::RegisterAllTypes();
  const fs::path source(NL_SOURCE_DIR);
  std::vector<std::string> found;
  int read = 0;
  for (const char* folder : {"assets", "tests/fuzz/corpus", "tests/fixtures"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      std::string s = text.str();
      // A physics seed starts with its frame time on a line of its own.
      if (!s.empty() && s[0] != '{' && s[0] != '/' && s[0] != '[') s.erase(0, s.find('\n') + 1);
      const std::string name = fs::relative(entry.path(), source).string();
      nlohmann::json doc;
      std::string error;
      if (!eng::ParseJsonFile(s, name, doc, error)) continue;  // a seed may be broken on purpose
      ++read;
      CollectFormerNames(doc, name, found);
    }
  }
  EXPECT_GT(read, 20);  // the folders were found
  for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
