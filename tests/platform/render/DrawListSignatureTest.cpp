// A frame is presented again only when what it shows changes: places to the
// whole pixel, colours to a display channel's step.
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"

namespace {

uint64_t SignatureOf(float x, float w, float alpha, float angle = 0) {
  eng::DrawList list;
  eng::DrawCommand& c = list.Add(eng::DrawKind::Solid);
  c.dst = {x, 20, w, 30};
  c.tint = eng::Color(1, 0.5f, 0.25f, alpha);
  c.angle = angle;
  return list.Signature();
}

TEST(DrawListSignatureTest, OnlyAChangeToBeSeenChangesTheSignature) {
  const uint64_t shown = SignatureOf(10.2f, 40, 0.5f);
  struct Case {
    const char* what;
    uint64_t signature;
    bool changed;
  } cases[] = {
      {"a fifth of a pixel further", SignatureOf(10.4f, 40, 0.5f), false},
      {"a pixel further", SignatureOf(11.2f, 40, 0.5f), true},
      {"a pixel wider", SignatureOf(10.2f, 41, 0.5f), true},
      {"alpha by less than a step", SignatureOf(10.2f, 40, 0.5005f), false},
      {"alpha by a tenth", SignatureOf(10.2f, 40, 0.6f), true},
      {"turned by a degree", SignatureOf(10.2f, 40, 0.5f, 1), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.signature != shown, c.changed) << c.what;
}

}  // namespace
