// A mask from layer names: each named layer's bit, names no layer carries
// left out, read against the names in force when the mask is made.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/LayerMask.h"
#include "platform/scene/Layers.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class LayerMaskTest : public testing_support::EngineTest {};

struct MaskCase {
  const char* name;
  std::vector<std::string> names;
  uint32_t bits;
};

TEST_F(LayerMaskTest, NamedLayersGiveTheirBitsAndUnknownNamesNone) {
  const std::vector<MaskCase> cases = {
      {"none", {}, 0},
      {"two", {"Ground", "Player"}, (1u << 8) | (1u << 9)},
      {"unknown left out", {"Ground", "Nowhere"}, 1u << 8},
      {"empty left out", {"", "Shields"}, 1u << 12},
      {"named twice", {"Enemy", "Enemy"}, 1u << 10},
      {"layer 0", {"Default", ""}, 1u},
  };
  for (const MaskCase& c : cases) EXPECT_EQ(Layers::Mask(c.names), c.bits) << c.name;
}

// An object's layer outside 0..31 is in no mask, the full one included.
TEST_F(LayerMaskTest, ContainsOnlyLayersInRange) {
  const LayerMask all{~0u};
  EXPECT_TRUE(all.Contains(0));
  EXPECT_TRUE(all.Contains(31));
  EXPECT_FALSE(all.Contains(-1));
  EXPECT_FALSE(all.Contains(32));
}

TEST_F(LayerMaskTest, ReadsTheLayerNamesInForce) {
  std::array<std::string, Layers::kCount> names = Layers::Defaults();
  names[31] = "Birds";
  Layers::SetNames(names);
  EXPECT_EQ(Layers::Mask(std::vector<std::string>{"Birds", "Pickups"}), (1u << 31) | (1u << 13));
  Layers::ResetToDefaults();
  EXPECT_EQ(Layers::Mask(std::vector<std::string>{"Birds", "Pickups"}), 1u << 13);
}

}  // namespace
