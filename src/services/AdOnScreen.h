#pragma once
// AdOnScreen: one ad an ad network stand-in has on the screen, as the player sees it: the
// network and format, the placement it was shown for, the rectangle it takes, and for a
// full-screen ad the seconds left before it closes by itself and whether it may be closed now.
// AdMobStandIn::OnScreen and MaxStandIn::OnScreen list them; the ad overlay (content/AdOverlay)
// and the window's banner renderer read nothing else to know what an ad puts on screen.
#include <string>
#include <string_view>

#include "services/AdsScenario.h"

struct AdOnScreen {
  // A width or height that spans the whole screen.
  static constexpr int kWholeScreen = -1;
  // Seconds of an interstitial or app-open ad before it may be closed. A rewarded format may be
  // closed at once, without the reward.
  static constexpr double kSkipSeconds = 2;

  std::string network;  // "admob" or "max"
  AdKind kind = AdKind::Banner;
  // The placement the app passed with the show call; empty for banners and medium rectangles.
  std::string placement;
  // The network's name of the position a banner is pinned at ("Bottom", "BottomCenter", ...).
  std::string position;
  // Where the rectangle is pinned, in 0..1 with the origin bottom-left: 0 = the left / bottom
  // edge, 0.5 = the centre, 1 = the right / top edge.
  float anchorX = 0.5f;
  float anchorY = 0.5f;
  int width = kWholeScreen;   // dp
  int height = kWholeScreen;  // dp
  // Full-screen ads: real seconds until the network closes it by itself (0 or less: due now),
  // and whether the viewer may close it now.
  double secondsLeft = 0;
  bool closable = false;

  bool FullScreen() const { return kind != AdKind::Banner && kind != AdKind::MedRect; }
  bool Rewarded() const { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }

  // A full-screen ad of `kind` that has been up for `elapsed` real seconds of its `length`.
  static AdOnScreen FullScreenAd(std::string network, AdKind kind, std::string placement, double length,
                                 double elapsed);
  // Makes this that ad, reusing its strings' room (asked every frame while an ad is up).
  void SetFullScreenAd(std::string_view network, AdKind kind, std::string_view placement, double length,
                       double elapsed);
};
