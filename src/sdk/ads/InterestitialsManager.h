#pragma once
// InterestitialsManager: the interstitial format on the network the hub's `areIntertitialsAdmob`
// chooses. This is the part the hub calls; the format's behaviour lives in the implementation.
#include <functional>

#include "sdk/ads/SingleManager.h"

class InterestitialsManager : public SingleManager<InterestitialsManager> {
public:
  // Shows a ready interstitial after the pacing and ads-removed tests; `interAdClosed` runs when
  // it closes. Returns whether an ad is being shown.
  virtual bool ShowInterestitial(std::function<void()> interAdClosed) = 0;
  // As ShowInterestitial without the pacing, connectivity and ads-removed tests.
  virtual bool ShowInterestitial_(std::function<void()> interAdClosed) = 0;
  virtual bool isInterestitialReadyToShow() = 0;
};
