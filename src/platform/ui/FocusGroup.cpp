/*
 * Tracks which button has the focus in each open group and lays a marker object, frame, over it.
 * Groups enter a shared list when enabled and leave it when disabled; among the active ones, the
 * latest enabled is Top and the only one to show its marker. Focused works out the answer on every
 * call from the stored choice, the default and the child buttons, so a button that becomes
 * unusable loses the focus without notice. Neighbour only proposes a button; Focus stores one.
 */
#include "platform/ui/FocusGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"

namespace eng {

namespace {

std::vector<Ref<FocusGroup>>& Open() {
  static std::vector<Ref<FocusGroup>> groups;
  return groups;
}
// Last opening number given out; a group enabled again takes a higher one and so becomes Top.
uint64_t g_opened = 0;

// Rects hold x, y, width and height, so x 100 with z 40 has its centre at 120.
Vec2 Centre(const SceneObject& o) {
  glm::vec4 r = RectLayout::FrameOf(o).rect;
  return {r.x + r.z / 2, r.y + r.w / 2};
}

}  // namespace

FocusGroup* FocusGroup::Top() {
  FocusGroup* top = nullptr;
  for (const Ref<FocusGroup>& ref : Open()) {
    FocusGroup* g = ref.Get();
    if (g && g->ActiveAndEnabled() && (!top || g->opened_ > top->opened_)) top = g;
  }
  return top;
}

// Each opening starts afresh: the earlier choice is forgotten and the marker stays hidden until
// OnUpdate has a button to place it on.
void FocusGroup::OnEnable() {
  opened_ = ++g_opened;
  openedAt_ = Time::UnscaledNow();
  onItsOwn_ = false;
  auto& open = Open();
  std::erase_if(open, [](const Ref<FocusGroup>& r) { return !r.Get(); });
  open.push_back(Ref<FocusGroup>(this));
  focused_ = {};
  if (SceneObject* f = frame.Get()) f->SetActive(false);
}

void FocusGroup::OnDisable() {
  std::erase_if(Open(), [this](const Ref<FocusGroup>& r) { return !r.Get() || r.Get() == this; });
  if (SceneObject* f = frame.Get()) f->SetActive(false);
}

// Call it after the group is enabled, since OnEnable clears onItsOwn_. The settling time still
// counts from the enabling, not from this call.
void FocusGroup::OpenedOnItsOwn() {
  if (!ActiveAndEnabled()) return;
  onItsOwn_ = true;
  focused_ = {};
  if (SceneObject* f = frame.Get()) f->SetActive(false);
}

bool FocusGroup::Settling() const {
  // Unscaled time lets settling end while game time is paused; with settleSeconds at 0 the group
  // does not settle at all.
  return onItsOwn_ && ActiveAndEnabled() && Time::UnscaledNow() - openedAt_ < double(settleSeconds);
}

// Looks at all open groups, not just Top.
bool FocusGroup::Settling(const UiButton& button) {
  for (const Ref<FocusGroup>& ref : Open()) {
    const FocusGroup* g = ref.Get();
    if (g && g->Settling() && button.Object().IsDescendantOf(&g->Object())) return true;
  }
  return false;
}

bool FocusGroup::Takes(const UiButton& button) { return button.interactable && button.ActiveAndEnabled(); }

void FocusGroup::Buttons(std::vector<UiButton*>& out) const {
  out.clear();
  Object().GetAllInChildren(out);
  std::erase_if(out, [](UiButton* b) { return !Takes(*b); });
}

// A stored choice that cannot be used now is passed over but not erased, so it holds the focus
// again once it is usable.
UiButton* FocusGroup::Focused() const {
  UiButton* f = focused_.Get();
  if (f && Takes(*f) && f->Object().IsDescendantOf(&Object())) return f;
  if (onItsOwn_) return nullptr;  // neutral until the player picks one
  if (UiButton* d = defaultButton.Get(); d && Takes(*d)) return d;
  std::vector<UiButton*> all;
  Buttons(all);
  return all.empty() ? nullptr : all.front();
}

void FocusGroup::Focus(UiButton* button, bool byPointer) {
  // Compares with the stored choice, not with Focused(): picking the default button for the first
  // time still records and gives feedback. Picking the same button again leaves byPointer_ as it
  // was.
  if (!button || focused_.Get() == button) return;
  byPointer_ = byPointer;
  focused_ = Ref<UiButton>(button);
  Trace::Record("ui", {{"action", "focus"}, {"object", std::string_view(button->Name())}});
  UiButton::Feedback("focus");
}

void FocusGroup::Back() {
  Trace::Record("ui", {{"action", "back"}, {"object", std::string_view(Name())}});
  // Runs over a copy, because a binding may close this group or change onBack.
  auto bindings = onBack;
  for (const UiBinding& b : bindings) b.Invoke();
}

// Nearest that way: distance along the direction, with the sideways distance
// counting double so a button straight ahead wins over a closer one aside.
// From a neutral start the first move picks the default button.
UiButton* FocusGroup::Neighbour(float dx, float dy) const {
  UiButton* from = Focused();
  if (!from && onItsOwn_) {
    if (UiButton* d = defaultButton.Get(); d && Takes(*d)) return d;
    std::vector<UiButton*> all;
    Buttons(all);
    return all.empty() ? nullptr : all.front();
  }
  if (!from) return nullptr;
  const Vec2 origin = Centre(from->Object());
  std::vector<UiButton*> all;
  Buttons(all);
  UiButton* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (UiButton* b : all) {
    if (b == from) continue;
    Vec2 d = Centre(b->Object()) - origin;
    // Moving right (1, 0), a button offset by (100, 30) scores 100 + 2 * 30 = 160 and loses to one
    // at (150, 0), which scores 150.
    float along = d.x * dx + d.y * dy;
    // Drops buttons behind or level with the start, which would otherwise win with a low or
    // negative score.
    if (along <= 0.5f) continue;
    float aside = std::fabs(d.x * dy - d.y * dx);
    float score = along + 2 * aside;
    if (score < bestScore) bestScore = score, best = b;
  }
  return best;
}

void FocusGroup::OnUpdate() {
  SceneObject* f = frame.Get();
  if (!f) return;
  UiButton* focused = Focused();
  const bool shown = focused && Top() == this;
  // Switches only on a change, so a steady frame does not call SetActive.
  if (f->ActiveSelf() != shown) f->SetActive(shown);
  if (!shown || !f->Parent()) return;
  RectLayout* layout = f->Get<RectLayout>();
  if (!layout) return;
  UiFrame parent = RectLayout::FrameOf(*f->Parent());
  glm::vec4 r = RectLayout::FrameOf(focused->Object()).rect;
  Vec2 parentCentre{parent.rect.x + parent.rect.z / 2, parent.rect.y + parent.rect.w / 2};
  Vec2 centre{r.x + r.z / 2, r.y + r.w / 2};
  layout->anchorMin = layout->anchorMax = layout->pivot = Vec2(0.5f, 0.5f);
  // Rects are in screen units and the layout in the parent's, hence the division. With scale 2, a
  // button centred 240 right of the parent's centre gives 120, and a width of 200 with padding 8
  // gives 100 + 16 = 116.
  layout->position = (centre - parentCentre) / parent.scale;
  layout->size = Vec2(r.z, r.w) / parent.scale + Vec2(2 * framePadding, 2 * framePadding);
}

// The focus, the opening number and the settling state are left out: they belong to one opening,
// and OnEnable sets them anew.
void FocusGroup::Bind(TypeBuilder<FocusGroup>& type) {
  NL_FIELD(type, defaultButton);
  NL_FIELD(type, onBack);
  NL_FIELD(type, frame);
  NL_FIELD(type, framePadding);
  NL_FIELD(type, settleSeconds);
  NL_OP(type, Back);
}

}  // namespace eng
