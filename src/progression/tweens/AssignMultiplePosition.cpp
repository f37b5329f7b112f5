#include "progression/tweens/AssignMultiplePosition.h"

#include <cassert>

#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Tweens.h"

void AssignMultiplePosition::AssignPosition() { Slide(Direction::In); }

void AssignMultiplePosition::CloseEverything() { Slide(Direction::Out); }

void AssignMultiplePosition::Slide(Direction direction) {
  assert(PositionsStart.size() >= ObjToPosition.size() && PositionsEnd.size() >= ObjToPosition.size() &&
         "AssignMultiplePosition needs a start and an end position per element");
  float delay = initialDelay;
  for (std::size_t i = 0; i < ObjToPosition.size(); ++i) {
    Object* element = ObjToPosition[i];
    auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
    if (rect) {
      Tweens::PauseAll(element);
      const Vec2 start{PositionsStart[i].x, PositionsStart[i].y};
      const Vec2 end{PositionsEnd[i].x, PositionsEnd[i].y};
      if (direction == Direction::In) rect->anchoredPosition = start;
      Tweens::AnchorPos(rect, direction == Direction::In ? end : start, speed).SetEase(SpeedType).SetDelay(delay);
    }
    delay += DelayFactor;
  }
}

void AssignMultiplePosition::OnEnable() {
  if (!ObjToPosition.empty() && OnEnableBool) AssignPosition();
}

void AssignMultiplePosition::OnDisable() {
  for (Object* element : ObjToPosition)
    if (element) Tweens::PauseAll(element);
}
