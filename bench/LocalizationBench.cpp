// Text lookups of the social localizer: a label asks once per enabling, but a
// panel of many labels opening in one frame asks for all of them at once.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Targets.h"
#include "localization/LanguageManagerSocial.h"
#include "platform/Engine.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace {

// The keys of the shipped base file, 1,000 lookups cycling through them.
std::vector<std::string> Keys(const OrvaneSocial::LanguageManagerSocial& social) {
  std::vector<std::string> keys;
  for (const auto& [key, text] : social.Fields()) keys.push_back(key);
  std::vector<std::string> out;
  if (keys.empty()) return out;
  for (int i = 0; i < 1000; ++i) out.push_back(keys[size_t(i) % keys.size()]);
  return out;
}

OrvaneSocial::LanguageManagerSocial* Localizer() {
  eng::Assets::SetRoot(eng::Assets::Root());
  return eng::CreateObject("Social")->Add<OrvaneSocial::LanguageManagerSocial>();
}

// The same texts in a bare hash map, looked up by the same keys.
void BM_BareMapLookup1000(benchmark::State& state) {
  eng::Engine engine;
  const auto* social = Localizer();
  std::unordered_map<std::string, std::string> map(social->Fields().begin(), social->Fields().end());
  std::vector<std::string> keys = Keys(*social);
  if (keys.empty()) state.SkipWithError("no base language file in the asset folder");
  for (auto _ : state)
    for (const std::string& key : keys) benchmark::DoNotOptimize(map.find(key)->second.data());
}
BENCHMARK(BM_BareMapLookup1000);

void BM_LanguageLookup1000(benchmark::State& state) {
  eng::Engine engine;
  const auto* social = Localizer();
  std::vector<std::string> keys = Keys(*social);
  if (keys.empty()) state.SkipWithError("no base language file in the asset folder");
  for (auto _ : state)
    for (const std::string& key : keys) benchmark::DoNotOptimize(social->Get(key).data());
}
BENCHMARK(BM_LanguageLookup1000);
NL_TARGET("language-lookup-1000", "BM_LanguageLookup1000", "BM_BareMapLookup1000", 1.5);

}  // namespace
