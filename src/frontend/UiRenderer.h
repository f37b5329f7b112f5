#pragma once
// UiRenderer: draws the UI model as the player sees it: every shown canvas from back to front
// (UiQuery's order reversed), and inside a canvas its elements in hierarchy order, each
// object's Image under its Text. Nested canvases are their own layers. Images are drawn in
// code: buttons as raised rounded panels, the icons of IconSprite (coins, stars, the padlock,
// the rewarded badge, ...) by their exact sprite names, an image with a figure as that
// character's figure in a disc, other square pictures as discs and the rest as rounded panels
// of their colour; filled images show their fill amount. An image whose sprite names a picture
// made at run time (the downloaded cross-promotion image) shows its pixels. Called by FrontEnd
// once a frame.
#include <optional>

#include "frontend/PictureTextures.h"
#include "platform/FigureLook.h"
#include "platform/Color.h"
#include "platform/Rect.h"

class Canvas;
class Image;
class Object;
class Painter;
class Text;
class TextCache;

class UiRenderer {
public:
  UiRenderer(Painter& painter, TextCache& texts);

  void Draw();

  // Draws `text` inside `screenRect`: the label rendered at `basePixelSize`, laid out at
  // `layoutWidth` pixels and shown scaled by `scale`. Shared with the world's name tags.
  static void DrawLabel(Painter& painter, TextCache& texts, const Text& text, const Rect& screenRect,
                        float basePixelSize, float layoutWidth, float scale);

private:
  void DrawCanvas(Canvas& canvas);
  void DrawObject(Object& object, Canvas& canvas);
  void DrawImage(const Image& image, const Rect& rect, bool isButton, bool interactable);
  void DrawPadlock(const Rect& rect, Color tint);
  void DrawRewardedBadge(const Rect& rect, float alpha);
  // A disc of `color` filling the square round the middle of `rect`, with `figure` in it when
  // it has one.
  void DrawDisc(const Rect& rect, Color color, const std::optional<FigureLook>& figure);
  void DrawCoin(const Rect& rect, float alpha);
  // An outline star in `tint`, or a filled one with a darker edge.
  void DrawStar(const Rect& rect, bool filled, Color tint);
  // The table on its rug with four characters round it, the one at the back chanting.
  void DrawTable(const Rect& rect, float alpha);
  void DrawSpeaker(const Rect& rect, Color tint);
  void DrawHand(const Rect& rect, float alpha);

  Painter& painter_;
  TextCache& texts_;
  PictureTextures pictures_;
};
