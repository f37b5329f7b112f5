#pragma once
// Image: a picture (or a plain colour when `sprite` is empty) filling its RectTransform, drawn
// by the window front end. A filled image shows the part `FillAmount()` of it: a horizontal or
// vertical bar growing from `fillOrigin`, or a radial wipe. An image with `raycastTarget`
// catches pointer hits (see UiQuery), so a panel in front blocks the buttons behind it. An
// image with a `figure` is drawn as a disc of its colour with that character's figure in it,
// whatever its sprite says.
#include <optional>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/FigureLook.h"
#include "platform/LayoutField.h"

class Image : public Component {
public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Color color;
  std::string sprite;
  std::optional<FigureLook> figure;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  LayoutField<bool> raycastTarget = true;

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  // Sets the RectTransform's size to the sprite's pixel size. A sprite the atlas does not know
  // is logged and leaves the size as it was; returns whether the size was set.
  bool SetNativeSize();

private:
  float fillAmount_ = 1;
};
