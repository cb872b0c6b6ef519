#pragma once
// Which layers meet which: 32 layers, where Box2D's own filter has 16 bits. It
// decides Box2D's contacts and our own trigger pairs alike.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>

namespace eng {

class LayerContactFilter : public b2ContactFilter {
 public:
  static constexpr int kLayers = 32;
  LayerContactFilter() { AllOn(); }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  bool Meet(int a, int b) const { return (rows_[size_t(a)] >> b) & 1u; }
  // Returns whether anything changed.
  bool Set(int a, int b, bool meet);
  void AllOn() { rows_.fill(~0u); }
  static bool ValidLayer(int layer) { return layer >= 0 && layer < kLayers; }

 private:
  std::array<uint32_t, kLayers> rows_;
};

}  // namespace eng
