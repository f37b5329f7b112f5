#pragma once
// BannerSlot: one banner or medium rectangle as a banner manager holds it, for
// whoever draws the screen (the window). AdmobBanners::VisibleBanners and
// MaxBanners::VisibleBanners build them; nothing here talks to a network.
#include <string>

#include "platform/AdMob.h"
#include "platform/AppLovinMax.h"
#include "sdk/AnalyticsEnums.h"

struct BannerSlot {
  // A width that spans the whole screen (MAX adaptive banners).
  static constexpr int kFullWidth = -1;

  std::string network;                   // "admob" or "max"
  AdFormats format = AdFormats::Banner;  // Banner or MedRect
  std::string position;                  // the network's position name, e.g. "Bottom", "BottomCenter"
  // Where the position pins the ad on the screen, in 0..1 with the origin
  // bottom-left: 0 = left / bottom edge, 0.5 = centre, 1 = right / top edge.
  float anchorX = 0.5f;
  float anchorY = 0.0f;
  int width = 320;  // dp, or kFullWidth
  int height = 50;  // dp
  // Loaded and not hidden: the ad is on screen. A requested ad that has not
  // loaded is listed with shown false.
  bool shown = false;

  static BannerSlot Admob(AdFormats format, AdmobAdPosition position, AdmobAdSize size, bool shown);
  static BannerSlot Max(AdFormats format, MaxBannerPosition position, int width, int height, bool shown);
};
