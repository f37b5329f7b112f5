#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

float Canvas::ScaleFactor() const { return ScaleFactorOn(ScreenSize()); }

float Canvas::ScaleFactorOn(Vec2 screen) const {
  const Vec2 reference = referenceResolution;
  if (reference.x <= 0 || reference.y <= 0) return 1;
  if (scale_.factor > 0 && scale_.screen == screen && scale_.reference == reference &&
      scale_.match == matchWidthOrHeight)
    return scale_.factor;
  float w = std::log2(screen.x / reference.x);
  float h = std::log2(screen.y / reference.y);
  float match = std::clamp(matchWidthOrHeight.Get(), 0.0f, 1.0f);
  scale_ = {screen, reference, matchWidthOrHeight, std::exp2(w + (h - w) * match)};
  return scale_.factor;
}

Vec2 Canvas::Size() const {
  const Vec2 screen = ScreenSize();
  const float s = ScaleFactorOn(screen);
  return {screen.x / s, screen.y / s};
}

bool Canvas::IsShown() const {
  if (!IsActiveAndEnabled()) return false;
  for (Object* o = GetObject()->Parent(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && !c->Enabled()) return false;
  return true;
}

const std::vector<Canvas*>& Canvas::Active() { return Engine::Current().Platform().canvases; }

Canvas* Canvas::Of(const Object* object) {
  for (const Object* o = object; o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

Vec2 Canvas::ScreenSize() { return Engine::Current().Platform().screen; }

void Canvas::SetScreenSize(Vec2 pixels) {
  if (!(pixels.x >= 1 && pixels.y >= 1)) {
    Log::Error("Canvas: screen size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
               " is not usable; keeping the previous size.");
    return;
  }
  Engine::Current().Platform().screen = pixels;
  Object::UiChanged();
}

void Canvas::OnEnable() {
  Engine::Current().Platform().canvases.push_back(this);
  Object::Reshaped();
}

void Canvas::OnDisable() {
  std::erase(Engine::Current().Platform().canvases, this);
  Object::Reshaped();
}
