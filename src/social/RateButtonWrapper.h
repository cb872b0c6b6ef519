#pragma once
// Makes the button on its object give the positive rating answer.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class UiButton;
template <class T> class TypeBuilder;
}  // namespace eng

namespace Orvane_Rate {

class RateButtonWrapper : public eng::Component {
 public:
  void OnStart() override;

  static void Bind(eng::TypeBuilder<RateButtonWrapper>& type);

 private:
  eng::Ref<eng::UiButton> btn;
};

}  // namespace Orvane_Rate
