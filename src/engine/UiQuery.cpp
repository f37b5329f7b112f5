#include "platform/UiQuery.h"

#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Text.h"

std::vector<Canvas*> UiQuery::CanvasesFrontToBack() {
  std::vector<Canvas*> shown;
  UiView::ShownCanvases(shown);
  return shown;
}

namespace {
UiView LookNow() {
  UiView view;
  view.Look();
  return view;
}
}  // namespace

Button* UiQuery::HitTest(Vec2 screenPoint) { return LookNow().HitTest(screenPoint); }

bool UiQuery::Press(Vec2 screenPoint) { return LookNow().Press(screenPoint); }

std::vector<UiQuery::ButtonInfo> UiQuery::ClickableButtons() { return LookNow().ClickableButtons(); }

std::vector<UiQuery::ButtonInfo> UiQuery::ShownButtons() { return LookNow().ShownButtons(); }

Object* UiQuery::Find(std::string_view path) {
  if (Engine::HasCurrent())
    if (Scene* scene = Engine::Current().ActiveScene())
      if (Object* o = scene->Find(path)) return o;
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Canvas* c : Canvas::Active()) {
    Object* root = c->GetObject();
    if (root->Name() != head) continue;
    if (slash == std::string_view::npos) return root;
    if (Object* o = root->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Button* UiQuery::FindButton(std::string_view path) {
  Object* o = Find(path);
  return o ? o->GetComponent<Button>() : nullptr;
}

Text* UiQuery::FindText(std::string_view path) {
  Object* o = Find(path);
  return o ? o->GetComponent<Text>() : nullptr;
}
