#include "match/Button_Row.h"

#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace {
RectTransform* ShownRect(const Object* button) {
  return button && button->ActiveSelf() ? button->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

// Runs every frame: counts, then places, so that it keeps no list.
void Button_Row::Arrange() {
  std::size_t shown = 0;
  for (const Object* button : Buttons)
    if (ShownRect(button)) ++shown;
  if (shown == 0) return;
  const float first = -Spacing * static_cast<float>(shown - 1) / 2;
  std::size_t i = 0;
  for (const Object* button : Buttons)
    if (RectTransform* rect = ShownRect(button))
      rect->anchoredPosition = Vec2{first + Spacing * static_cast<float>(i++), rect->anchoredPosition.Get().y};
}
