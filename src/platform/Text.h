#pragma once
// Text: a text label drawn in its RectTransform. Revision() changes whenever the text, the
// font size or the colour changes, and only then, so the window front end can cache the
// rendered label by it. Revisions are unique across all labels of the process.
#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/LayoutField.h"

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Component {
public:
  Text();

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  Color GetColor() const { return color_; }
  void SetColor(Color color);

  TextAnchor alignment = TextAnchor::MiddleCenter;
  LayoutField<bool> raycastTarget = false;

  std::uint64_t Revision() const { return revision_; }

private:
  void Touch();

  std::string text_;
  int fontSize_ = 32;
  Color color_ = Color::Black();
  std::uint64_t revision_;
};
