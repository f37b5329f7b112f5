#include "platform/UiQuery.h"

#include <algorithm>

#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace {

bool IsRaycastTarget(const Object* o) {
  if (!o->GetComponent<RectTransform>()) return false;
  if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return true;
  if (auto* i = o->GetComponent<Image>(); i && i->IsActiveAndEnabled() && i->raycastTarget) return true;
  if (auto* t = o->GetComponent<Text>(); t && t->IsActiveAndEnabled() && t->raycastTarget) return true;
  return false;
}

// The active objects under `o`, an object active in the hierarchy, in drawing order (back
// first), leaving out nested canvases.
void CollectActive(const Object* o, const Canvas* canvas, std::vector<const Object*>& out) {
  if (auto* c = o->GetComponent<Canvas>(); c && c != canvas) return;
  out.push_back(o);
  for (std::size_t i = 0; i < o->ChildCount(); ++i)
    if (const Object* child = o->Child(i); child->ActiveSelf()) CollectActive(child, canvas, out);
}

// The canvas's active objects in drawing order (back first), leaving out nested canvases.
void CollectDrawn(const Canvas* canvas, std::vector<const Object*>& out) {
  if (canvas->GetObject()->ActiveInHierarchy()) CollectActive(canvas->GetObject(), canvas, out);
}

Button* ButtonFor(const Object* hit, const Canvas* canvas) {
  for (const Object* o = hit; o; o = o->Parent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b;
    if (o == canvas->GetObject()) break;
  }
  return nullptr;
}

// A raycast target as shown: its object, its canvas and its rectangle in screen pixels.
struct Target {
  const Object* object;
  const Canvas* canvas;
  Rect rect;
};

// Every raycast target of the shown canvases, frontmost first.
std::vector<Target> TargetsFrontToBack() {
  std::vector<Target> targets;
  std::vector<const Object*> drawn;
  for (Canvas* canvas : UiQuery::CanvasesFrontToBack()) {
    drawn.clear();
    CollectDrawn(canvas, drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      if (!IsRaycastTarget(*it)) continue;
      targets.push_back({*it, canvas, (*it)->GetComponent<RectTransform>()->ScreenRect()});
    }
  }
  return targets;
}

// The button of the frontmost target at `p`, interactable or not.
Button* ButtonAt(const std::vector<Target>& targets, Vec2 p) {
  for (const Target& target : targets)
    if (target.rect.Contains(p)) return ButtonFor(target.object, target.canvas);
  return nullptr;
}

// The interactable button a press at `p` reaches: that of the frontmost target there.
Button* ReachedButton(const std::vector<Target>& targets, Vec2 p) {
  Button* b = ButtonAt(targets, p);
  return b && b->Interactable() ? b : nullptr;
}

}  // namespace

std::vector<Canvas*> UiQuery::CanvasesFrontToBack() {
  std::vector<Canvas*> shown;
  for (Canvas* c : Canvas::Active())
    if (c->IsShown()) shown.push_back(c);
  // Later activation is in front at equal order: reverse, then a stable sort by order.
  std::reverse(shown.begin(), shown.end());
  std::stable_sort(shown.begin(), shown.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return shown;
}

Button* UiQuery::HitTest(Vec2 screenPoint) { return ReachedButton(TargetsFrontToBack(), screenPoint); }

bool UiQuery::Press(Vec2 screenPoint) {
  Button* b = HitTest(screenPoint);
  return b && b->Click();
}

namespace {
// Shown buttons that a press at their centre reaches, front first; only interactable ones when
// asked. Every shown, enabled button with a rect is itself a raycast target, so the targets hold
// all candidates, in the same front-first order.
std::vector<UiQuery::ButtonInfo> ReachableButtons(bool interactableOnly) {
  const std::vector<Target> targets = TargetsFrontToBack();
  std::vector<UiQuery::ButtonInfo> out;
  for (const Target& target : targets) {
    auto* b = target.object->GetComponent<Button>();
    if (!b || !b->IsActiveAndEnabled() || (interactableOnly && !b->Interactable())) continue;
    if (!target.rect.HasArea() || ButtonAt(targets, target.rect.Center()) != b) continue;
    out.push_back({b, target.rect, target.canvas->sortingOrder});
  }
  return out;
}
}  // namespace

std::vector<UiQuery::ButtonInfo> UiQuery::ClickableButtons() { return ReachableButtons(true); }

std::vector<UiQuery::ButtonInfo> UiQuery::ShownButtons() { return ReachableButtons(false); }

Object* UiQuery::Find(const std::string& path) {
  if (Engine::HasCurrent())
    if (Scene* scene = Engine::Current().ActiveScene())
      if (Object* o = scene->Find(path)) return o;
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Canvas* c : Canvas::Active()) {
    Object* root = c->GetObject();
    if (root->Name() != head) continue;
    if (slash == std::string::npos) return root;
    if (Object* o = root->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Button* UiQuery::FindButton(const std::string& path) {
  Object* o = Find(path);
  return o ? o->GetComponent<Button>() : nullptr;
}

Text* UiQuery::FindText(const std::string& path) {
  Object* o = Find(path);
  return o ? o->GetComponent<Text>() : nullptr;
}
