#include "platform/UiView.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace {

bool IsRaycastTarget(const Object* o, const RectTransform* rect) {
  if (!rect) return false;
  if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return true;
  if (auto* i = o->GetComponent<Image>(); i && i->IsActiveAndEnabled() && i->raycastTarget) return true;
  if (auto* t = o->GetComponent<Text>(); t && t->IsActiveAndEnabled() && t->raycastTarget) return true;
  return false;
}

Button* ButtonFor(const Object* hit, const Canvas* canvas) {
  for (const Object* o = hit; o; o = o->Parent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b;
    if (o == canvas->GetObject()) break;
  }
  return nullptr;
}

}  // namespace

void UiView::ShownCanvases(std::vector<Canvas*>& out) {
  out.clear();
  // Later activation is in front at equal order: reverse, then a stable sort by order (an
  // insertion sort: a handful of canvases, and no buffer to allocate).
  const std::vector<Canvas*>& active = Canvas::Active();
  for (auto it = active.rbegin(); it != active.rend(); ++it)
    if ((*it)->IsShown()) out.push_back(*it);
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder < c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void UiView::Look() {
  // Nothing a look reads has changed since the last one, in this run: it would see the same.
  const std::uint64_t stamp = Object::UiStamp();
  const std::vector<Canvas*>* active = &Canvas::Active();
  if (stamp == seenAt_ && active == seenIn_) return;
  seenAt_ = stamp, seenIn_ = active;
  ++walks_;
  ShownCanvases(canvases_);
  targets_.clear();
  for (const Canvas* canvas : canvases_) {
    const Object* root = canvas->GetObject();
    if (!root->ActiveInHierarchy()) continue;
    // Drawing order is the walk's (back first); the targets are wanted front first.
    const std::size_t first = targets_.size();
    Walk(root, canvas, RectTransform::ParentFrame(root), canvas->ScaleFactor());
    std::reverse(targets_.begin() + static_cast<std::ptrdiff_t>(first), targets_.end());
  }
}

// `o` is active in the hierarchy; its element is placed in `placedIn`. Nested canvases are
// layers of their own and left out.
void UiView::Walk(const Object* o, const Canvas* canvas, const RectTransform::Frame& placedIn, float scale) {
  const auto* ownCanvas = o->GetComponent<Canvas>();
  if (ownCanvas && ownCanvas != canvas) return;
  const auto* rect = o->GetComponent<RectTransform>();
  const bool target = IsRaycastTarget(o, rect);
  if (!target && o->ChildCount() == 0) return;  // a leaf that catches no press: nothing to place
  RectTransform::Frame own = rect ? RectTransform::FrameOf(*rect, placedIn) : placedIn;
  if (target) {
    const Rect r = RectTransform::CanvasRectOf(own);
    targets_.push_back({o, canvas, {r.x * scale, r.y * scale, r.width * scale, r.height * scale}});
  }
  if (ownCanvas) own = RectTransform::CanvasFrame(*ownCanvas);
  for (std::size_t i = 0; i < o->ChildCount(); ++i)
    if (const Object* child = o->Child(i); child->ActiveSelf()) Walk(child, canvas, own, scale);
}

Button* UiView::ButtonAt(Vec2 p) const {
  for (const Target& target : targets_)
    if (target.rect.Contains(p)) return ButtonFor(target.object, target.canvas);
  return nullptr;
}

Button* UiView::HitTest(Vec2 screenPoint) const {
  Button* b = ButtonAt(screenPoint);
  return b && b->Interactable() ? b : nullptr;
}

bool UiView::Press(Vec2 screenPoint) const {
  Button* b = HitTest(screenPoint);
  return b && b->Click();
}

// Every shown, enabled button with a rect is itself a raycast target, so the targets hold all
// candidates, in the same front-first order.
const std::vector<UiView::ButtonInfo>& UiView::Reachable(bool interactableOnly) {
  buttons_.clear();
  for (const Target& target : targets_) {
    auto* b = target.object->GetComponent<Button>();
    if (!b || !b->IsActiveAndEnabled() || (interactableOnly && !b->Interactable())) continue;
    if (!target.rect.HasArea() || ButtonAt(target.rect.Center()) != b) continue;
    buttons_.push_back({b, target.rect, target.canvas->sortingOrder});
  }
  return buttons_;
}
