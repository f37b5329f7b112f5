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

// The canvas's active objects in drawing order (back first), leaving out nested canvases.
void CollectDrawn(const Object* o, const Canvas* canvas, std::vector<const Object*>& out) {
  if (!o->ActiveInHierarchy()) return;
  if (auto* c = o->GetComponent<Canvas>(); c && c != canvas) return;
  out.push_back(o);
  for (Object* child : o->Children()) CollectDrawn(child, canvas, out);
}

Button* ButtonFor(const Object* hit, const Canvas* canvas) {
  for (const Object* o = hit; o; o = o->Parent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b;
    if (o == canvas->GetObject()) break;
  }
  return nullptr;
}

// The frontmost raycast target at the point, and its canvas.
std::pair<const Object*, Canvas*> FrontmostAt(Vec2 p) {
  for (Canvas* canvas : UiQuery::CanvasesFrontToBack()) {
    std::vector<const Object*> drawn;
    CollectDrawn(canvas->GetObject(), canvas, drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      if (!IsRaycastTarget(*it)) continue;
      if ((*it)->GetComponent<RectTransform>()->ScreenRect().Contains(p)) return {*it, canvas};
    }
  }
  return {nullptr, nullptr};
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

Button* UiQuery::HitTest(Vec2 screenPoint) {
  auto [hit, canvas] = FrontmostAt(screenPoint);
  if (!hit) return nullptr;
  Button* b = ButtonFor(hit, canvas);
  return b && b->Interactable() ? b : nullptr;
}

bool UiQuery::Press(Vec2 screenPoint) {
  Button* b = HitTest(screenPoint);
  return b && b->Click();
}

namespace {
// Shown buttons that a press at their centre reaches, front first; only interactable ones when
// asked.
std::vector<UiQuery::ButtonInfo> ReachableButtons(bool interactableOnly) {
  std::vector<UiQuery::ButtonInfo> out;
  for (Canvas* canvas : UiQuery::CanvasesFrontToBack()) {
    std::vector<const Object*> drawn;
    CollectDrawn(canvas->GetObject(), canvas, drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      auto* b = (*it)->GetComponent<Button>();
      auto* rect = (*it)->GetComponent<RectTransform>();
      if (!b || !rect || !b->IsActiveAndEnabled() || (interactableOnly && !b->Interactable())) continue;
      Rect r = rect->ScreenRect();
      if (!r.HasArea()) continue;
      auto [hit, hitCanvas] = FrontmostAt(r.Center());
      if (!hit || ButtonFor(hit, hitCanvas) != b) continue;
      out.push_back({b, r, canvas->sortingOrder});
    }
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
