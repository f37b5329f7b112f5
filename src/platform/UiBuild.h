#pragma once
// UiBuild: the small steps every screen template repeats when it lays out UI elements — a rect at
// an anchor, a label, a captioned button. Templates call these while they build; the window draws
// what they make like any other UI element.
#include <string>

#include "platform/Math.h"

class Button;
class Image;
class Object;
class RectTransform;
class Text;

namespace UiBuild {
// The band along the bottom edge of the screen that a banner ad may cover, as a share of the
// screen's height: the tallest banner the SDK pins there (a 90 dp one of a 360 dp high screen;
// AdMob's full-width adaptive one is capped lower, at 15% of the height) fits in it. The match's
// controls are laid out above it.
inline constexpr float kBannerBand = 0.25f;

// Gives `o` a rect of `size` anchored at `anchor` (both anchors at one point of the parent),
// moved by `position`.
RectTransform* Place(Object* o, Vec2 anchor, Vec2 size, Vec2 position = {});
// A child that fills its parent.
Object* Stretched(const char* name, Object* parent);
// A text label of `fontSize` placed like Place does.
Text* Label(const char* name, Object* parent, Vec2 anchor, Vec2 size, const std::string& text, int fontSize = 48,
            Vec2 position = {});
// A yellow button with its caption in a child label "Caption".
Button* MakeButton(const char* name, Object* parent, Vec2 anchor, Vec2 size, const char* caption,
                   Vec2 position = {});
// Puts a coin picture (child "Coin", IconSprite::Coin, a little taller than the digits) just left
// of the coin figure `figure`, and left-aligns the figure in its rect, so the coin stays beside
// the first digit however long the figure grows. Place the figure's rect where its digits begin.
Image* AddCoinIcon(Text* figure);
}  // namespace UiBuild
