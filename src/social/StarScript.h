#pragma once
// Lights the rating stars while the pointer is over them. The star pictures
// are drawn light so that the colours tint them.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class UiImage;
template <class T> class TypeBuilder;
}  // namespace eng

namespace Orvane_Rate {

class StarScript : public eng::Component {
 public:
  std::vector<eng::Ref<eng::UiImage>> stars;
  eng::Color pressedColor = eng::Color::White();
  eng::Color normalColor = eng::Color::White();

  void OnMouseOverStart();
  void OnMouseOverEnd();

  static void Bind(eng::TypeBuilder<StarScript>& type);

 private:
  void Paint(const eng::Color& color);
};

}  // namespace Orvane_Rate
