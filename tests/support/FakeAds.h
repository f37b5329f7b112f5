#pragma once
// FakeAds: stands in for the ads bridge on the bus. Records every interstitial and rewarded
// request; a rewarded request calls its reward callback at once while `grant` is true (the user
// watched to the end), and never otherwise (closed early). Unsubscribes when destroyed.
#include <functional>
#include <string>
#include <vector>

#include "core/Static_Events.h"

class FakeAds {
public:
  bool grant = true;
  std::vector<std::string> interstitials;
  std::vector<std::string> rewarded;

  FakeAds() {
    auto& ads = Static_Events::Get().AdsEvents;
    ads.ShowInstertitial.Subscribe(this, &FakeAds::ShowInstertitial);
    ads.ShowRewardedVideo.Subscribe(this, &FakeAds::ShowRewardedVideo);
  }
  ~FakeAds() {
    auto& ads = Static_Events::Get().AdsEvents;
    ads.ShowInstertitial.Unsubscribe(this, &FakeAds::ShowInstertitial);
    ads.ShowRewardedVideo.Unsubscribe(this, &FakeAds::ShowRewardedVideo);
  }
  FakeAds(const FakeAds&) = delete;
  FakeAds& operator=(const FakeAds&) = delete;

  void ShowInstertitial(const std::string& placement) { interstitials.push_back(placement); }
  void ShowRewardedVideo(const std::string& placement, const std::function<void()>& reward) {
    rewarded.push_back(placement);
    if (grant && reward) reward();
  }
};
