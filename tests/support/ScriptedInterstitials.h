#pragma once
// ScriptedInterstitials: an interstitial manager for the hub whose readiness the test sets.
// Counts how often the hub asked whether an ad is ready and how often it asked to show one.
#include <functional>

#include "sdk/ads/InterestitialsManager.h"

class ScriptedInterstitials : public InterestitialsManager {
public:
  bool ready = true;
  int readyQueries = 0;
  int shows = 0;

  bool ShowInterestitial(std::function<void()>) override { return Show(); }
  bool ShowInterestitial_(std::function<void()>) override { return Show(); }
  bool isInterestitialReadyToShow() override {
    ++readyQueries;
    return ready;
  }

private:
  bool Show() {
    if (!ready) return false;
    ++shows;
    return true;
  }
};
