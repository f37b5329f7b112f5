#include "platform/Image.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SpriteAtlas.h"

void Image::SetFillAmount(float amount) {
  // NaN lands on 0 rather than poisoning the renderer.
  fillAmount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f;
}

bool Image::SetNativeSize() {
  auto* rect = GetComponent<RectTransform>();
  assert(rect && "Image::SetNativeSize needs a RectTransform on the same object");
  auto size = SpriteAtlas::Size(sprite);
  if (!size) {
    Log::Error("Image '" + Name() + "': sprite '" + sprite +
               "' is not in the sprite atlas; its size was left as it was.");
    return false;
  }
  rect->sizeDelta = *size;
  return true;
}
