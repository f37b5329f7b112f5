#include "platform/Text.h"

namespace {
std::uint64_t g_lastRevision = 0;
}  // namespace

Text::Text() : revision_(++g_lastRevision) {}

void Text::Touch() { revision_ = ++g_lastRevision; }

void Text::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Touch();
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Touch();
}

void Text::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Touch();
}
