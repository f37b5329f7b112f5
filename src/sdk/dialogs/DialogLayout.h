#pragma once
// DialogLayout: the building blocks of the SDK's small dialog templates (no-internet, rating,
// tracking consent, cross-promotion): a canvas layer in front of the game, orientation panels
// that dim and block the screen behind a centred box, labels and captioned buttons. Used by
// the dialogs' Prefab functions only.
#include <string>

#include "platform/Math.h"

class Button;
class Object;
class Text;

namespace DialogLayout {

// Dialogs sit above the game's screens and below the full-screen ad overlays.
constexpr int kDialogSortingOrder = 900;

// A canvas layer named `name` under `parent`.
Object* Layer(const std::string& name, Object* parent);
// An inactive panel filling its layer with a dimmed, press-blocking backdrop and a box of
// `boxSize` in the middle; returns the panel; the box is its child "Box".
Object* Panel(Object* layer, const std::string& name, Vec2 boxSize);
Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            int fontSize);
// A button with a caption child "Caption".
Button* CaptionedButton(Object* parent, const std::string& name, const std::string& caption, Vec2 position,
                        Vec2 size);

}  // namespace DialogLayout
