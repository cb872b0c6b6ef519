#pragma once
// A clickable UI element. Listeners come from code or from scene bindings
// (target object, operation name, optional argument), called in that order.
// A press tints the image on the same object while the pointer holds it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBinding.h"

namespace eng {

class UiButton : public Component, public PointerHandler {
 public:
  static void Bind(TypeBuilder<UiButton>& type);

  bool interactable = true;
  std::vector<UiBinding> onClick;
  Color hoverTint{0.92f, 0.92f, 0.92f, 1};
  Color pressedTint{0.75f, 0.75f, 0.75f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  void AddClickListener(std::function<void()> listener);
  void RemoveAllClickListeners();
  void Click();  // what a press and release on the button does

  // Hears every focus and click of any button ("focus", "click"): the menus' sounds.
  static void SetFeedback(std::function<void(std::string_view action)> feedback);
  static void Feedback(std::string_view action);

  // The multiplier the button's image is drawn with now.
  Color Tint() const;

  void OnPointerDown(int pointerId) override;
  void OnPointerUp(int pointerId) override;
  void OnPointerEnter(int pointerId) override;
  void OnPointerExit(int pointerId) override;
  void OnPointerClick(int pointerId) override;
  void OnDisable() override;

 private:
  std::vector<std::function<void()>> listeners_;
  int pressing_ = 0;
  int hovering_ = 0;
  bool downWhileSettling_ = false;
};

}  // namespace eng
