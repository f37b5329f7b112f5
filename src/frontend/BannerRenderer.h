#pragma once
// BannerRenderer: draws the banners and medium rectangles the two banner managers have on
// screen (AdmobBanners / MaxBanners::VisibleBanners) as native ad views sit over the app: at
// their pinned position and their size in dp, labelled with the network and format. Nothing is
// drawn while a full-screen ad (AdOverlay) covers the screen. FrontEnd calls Draw once a frame,
// after the UI.
#include <vector>

#include "platform/Rect.h"
#include "sdk/ads/BannerSlot.h"

class Painter;
class TextCache;

class BannerRenderer {
public:
  BannerRenderer(Painter& painter, TextCache& texts) : painter_(painter), texts_(texts) {}

  void Draw();

  // Where `slot` sits on a screen of `screenSize` pixels at `pixelsPerDp`.
  static Rect Place(const BannerSlot& slot, Vec2 screenSize, float pixelsPerDp);

private:
  void DrawSlot(const BannerSlot& slot, const Rect& rect);

  Painter& painter_;
  TextCache& texts_;
};
