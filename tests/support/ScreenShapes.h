#pragma once
// The window shapes a layout must hold in: wide, the older 4:3 and 16:10
// screens, an ultra-wide one and a phone held upright. Parameterised tests
// take them as `Values()` and name each case by its size.
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

struct Shape {
  int width, height;
};

inline auto ScreenShapes() {
  return ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{1280, 800}, Shape{2560, 1080}, Shape{720, 1280});
}

inline std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace testing_support
