/*
 * Turns an AdMob or MAX banner into one common BannerSlot, so that code drawing banners need not
 * know either network's position type. Each factory maps its position to a name and an anchor
 * through the matching overload of Of, and Make copies the result into the slot.
 */
#include "sdk/ads/BannerSlot.h"

namespace {
// The anchor is a fraction of the area: x runs from 0 at the left to 1 at the right, y from 0 at
// the bottom to 1 at the top. TopRight is therefore 1, 1.
struct Placement {
  const char* name;
  float x;
  float y;
};

Placement Of(AdmobAdPosition position) {
  switch (position) {
    case AdmobAdPosition::Top:
      return {"Top", 0.5f, 1};
    case AdmobAdPosition::Bottom:
      return {"Bottom", 0.5f, 0};
    case AdmobAdPosition::TopLeft:
      return {"TopLeft", 0, 1};
    case AdmobAdPosition::TopRight:
      return {"TopRight", 1, 1};
    case AdmobAdPosition::BottomLeft:
      return {"BottomLeft", 0, 0};
    case AdmobAdPosition::BottomRight:
      return {"BottomRight", 1, 0};
    case AdmobAdPosition::Center:
      return {"Center", 0.5f, 0.5f};
  }
  // Reached only by a value outside the cases above, which is placed at the bottom centre.
  return {"Bottom", 0.5f, 0};
}

// Names follow MAX, so the same anchor 0.5, 1 is "TopCenter" here and "Top" for AdMob.
Placement Of(MaxBannerPosition position) {
  switch (position) {
    case MaxBannerPosition::TopLeft:
      return {"TopLeft", 0, 1};
    case MaxBannerPosition::TopCenter:
      return {"TopCenter", 0.5f, 1};
    case MaxBannerPosition::TopRight:
      return {"TopRight", 1, 1};
    case MaxBannerPosition::Centered:
      return {"Centered", 0.5f, 0.5f};
    case MaxBannerPosition::CenterLeft:
      return {"CenterLeft", 0, 0.5f};
    case MaxBannerPosition::CenterRight:
      return {"CenterRight", 1, 0.5f};
    case MaxBannerPosition::BottomLeft:
      return {"BottomLeft", 0, 0};
    case MaxBannerPosition::BottomCenter:
      return {"BottomCenter", 0.5f, 0};
    case MaxBannerPosition::BottomRight:
      return {"BottomRight", 1, 0};
  }
  return {"BottomCenter", 0.5f, 0};
}

// Width and height are stored as given, without scaling.
BannerSlot Make(const char* network, AdFormats format, Placement at, int width, int height, bool shown) {
  BannerSlot slot;
  slot.network = network;
  slot.format = format;
  slot.position = at.name;
  slot.anchorX = at.x;
  slot.anchorY = at.y;
  slot.width = width;
  slot.height = height;
  slot.shown = shown;
  return slot;
}
}  // namespace

BannerSlot BannerSlot::Admob(AdFormats format, AdmobAdPosition position, AdmobAdSize size, bool shown) {
  return Make("admob", format, Of(position), size.width, size.height, shown);
}

BannerSlot BannerSlot::Max(AdFormats format, MaxBannerPosition position, int width, int height, bool shown) {
  return Make("max", format, Of(position), width, height, shown);
}
