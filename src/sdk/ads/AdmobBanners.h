#pragma once
// AdmobBanners: the AdMob banner and medium rectangle. This is the part the hub calls and the
// state it reads when it shows or restores a banner.
#include "sdk/ads/BannerTypes.h"
#include "sdk/ads/SingleManager.h"

class AdmobBanners : public SingleManager<AdmobBanners> {
public:
  AdmobAdSize CurrentSimpleBannerSize = AdmobAdSize::Banner();
  AdmobAdPosition CurrentSimpleBannerPosition = AdmobAdPosition::Top;
  AdmobAdPosition CurrentBigBannerPosition = AdmobAdPosition::Bottom;

  virtual void ShowBanner(AdmobAdSize adSize, AdmobAdPosition bannerPosition, bool CanBannerBeCollapseAble,
                          bool CanBannerBeAdaptive) = 0;
  virtual void showBigBanner(AdmobAdPosition bannerPosition) = 0;
  virtual void hideBanner() = 0;
  virtual void hideBigBanner() = 0;
};
