#include "platform/UiBuild.h"

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace UiBuild {

RectTransform* Place(Object* o, Vec2 anchor, Vec2 size, Vec2 position) {
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return r;
}

Object* Stretched(const char* name, Object* parent) {
  Object* o = Object::Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

Text* Label(const char* name, Object* parent, Vec2 anchor, Vec2 size, const std::string& text, int fontSize,
            Vec2 position) {
  Object* o = Object::Create(name, parent);
  Place(o, anchor, size, position);
  auto* t = o->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  return t;
}

Button* MakeButton(const char* name, Object* parent, Vec2 anchor, Vec2 size, const char* caption, Vec2 position) {
  Object* o = Object::Create(name, parent);
  Place(o, anchor, size, position);
  o->AddComponent<Image>()->color = Color{0.95f, 0.75f, 0.2f, 1};
  auto* b = o->AddComponent<Button>();
  Label("Caption", o, {0.5f, 0.5f}, size, caption);
  return b;
}

Image* AddCoinIcon(Text* figure) {
  const float size = static_cast<float>(figure->FontSize()) * 1.1f;
  const float gap = size * 0.25f;
  figure->alignment = TextAnchor::MiddleLeft;
  Object* coin = Object::Create("Coin", figure->GetObject());
  Place(coin, {0, 0.5f}, {size, size}, {-(size / 2 + gap), 0});
  auto* image = coin->AddComponent<Image>();
  image->sprite = IconSprite::Coin;
  image->raycastTarget = false;
  return image;
}

}  // namespace UiBuild
