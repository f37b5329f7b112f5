#pragma once
// Banner sizes and positions of the two ad networks, as the hub and the banner managers pass
// them.

// An AdMob banner size in density-independent pixels.
struct AdmobAdSize {
  int width = 320;
  int height = 50;
  static AdmobAdSize Banner() { return {320, 50}; }
  static AdmobAdSize MediumRectangle() { return {300, 250}; }
  bool operator==(const AdmobAdSize&) const = default;
};

enum class AdmobAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class MaxBannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};
