#pragma once
// The banner managers under test: the started SDK of AdsTest with banner unit
// ids, Firebase usable, and counts of the ad status events the managers report.
#include <string>

#include "sdk/analytics/AnalyticsEnums.h"
#include "sdk/ads/AdmobBanners.h"
#include "support/AdsTestFixture.h"
#include "sdk/ads/MaxBanners.h"

class BannerTest : public AdsTest {
protected:
  // The hub started with banners from `admobNetwork` or MAX, and both banner
  // managers running.
  void Start(bool admobNetwork) {
    StartHub(admobNetwork);
    hub->isBannerAdmob = admobNetwork;
    hub->AdmobBannerID = "admob-banner";
    hub->AdmobBigBannerID = "admob-big";
    hub->ApplovinBannerUnitID = "max-banner";
    hub->ApplovinBigBannerUnitID = "max-mrec";
    hub->Placeholder_Banner = "Menu";
    hub->Placeholder_BigBanner = "Pause";
    FirebaseManager::Instance()._FirebaseOkToUse = true;
    admobBanners = MakeManager<AdmobBanners>();
    maxBanners = MakeManager<MaxBanners>();
    Frames(1);
  }

  // Firebase events of `status` for `format`; `placement` when given must match
  // too.
  int Reports(AdStatus status, AdFormats format, const char* placement = nullptr) const {
    int n = 0;
    for (const auto& line : analytics)
      if (line["service"] == "firebase" && line["event"] == NameOf(status) &&
          line["params"]["AdFormat"] == NameOf(format) && (!placement || line["params"]["Placeholder"] == placement))
        ++n;
    return n;
  }

  // The show and hide requests of `kind` (Banner or MedRect) on `admobNetwork` or MAX, at the
  // bottom, neither adaptive nor collapsible.
  void Show(bool admobNetwork, AdKind kind) {
    const bool banner = kind == AdKind::Banner;
    if (admobNetwork) {
      if (banner) admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::Bottom, false, false);
      else admobBanners->showBigBanner(AdmobAdPosition::Bottom);
    } else {
      if (banner) maxBanners->ShowBanner(MaxBannerPosition::BottomCenter, false);
      else maxBanners->showBigBanner(MaxBannerPosition::BottomCenter);
    }
  }
  void Hide(bool admobNetwork, AdKind kind) {
    const bool banner = kind == AdKind::Banner;
    if (admobNetwork) {
      if (banner) admobBanners->hideBanner();
      else admobBanners->hideBigBanner();
    } else {
      if (banner) maxBanners->hideBanner();
      else maxBanners->hideBigBanner();
    }
  }
  // The hub's visible flag of `kind`.
  bool Shown(AdKind kind) const { return kind == AdKind::Banner ? hub->bannerBeingShown : hub->BigbannerBeingShown; }
  // The load calls that reached a network for `kind`.
  int Loads(AdKind kind) const {
    int n = 0;
    for (const auto& line : lines) n += line["kind"] == "ad" && line["op"] == "load" && line["format"] == AdKindName(kind);
    return n;
  }

  AdmobBanners* admobBanners = nullptr;
  MaxBanners* maxBanners = nullptr;
};
