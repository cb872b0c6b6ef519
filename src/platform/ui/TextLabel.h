#pragma once
// A text label: shaped with HarfBuzz (right to left where the text needs it),
// rendered to a texture only when it changes. Understands <size=N>...</size>.
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
 public:
  std::string font = "fonts/DejaVuSans-Bold";
  int fontSize = 48;
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  bool wrap = false;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  uint64_t Revision() const { return revision_; }  // grows on every change of the text

 protected:
  std::string text_;
  uint64_t revision_ = 0;
};

}  // namespace eng
