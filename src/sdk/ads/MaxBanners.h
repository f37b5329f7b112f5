#pragma once
// MaxBanners: the MAX banner and medium rectangle. This is the part the hub calls and the state
// it reads when it shows or restores a banner.
#include "sdk/ads/BannerTypes.h"
#include "sdk/ads/SingleManager.h"

class MaxBanners : public SingleManager<MaxBanners> {
public:
  MaxBannerPosition CurrentSimpleBannerPosition = MaxBannerPosition::TopCenter;
  MaxBannerPosition CurrentBigBannerPosition = MaxBannerPosition::BottomCenter;

  virtual void ShowBanner(MaxBannerPosition bannerPosition, bool canBannerBeAdaptive) = 0;
  virtual void showBigBanner(MaxBannerPosition bannerPosition) = 0;
  virtual void hideBanner() = 0;
  virtual void hideBigBanner() = 0;
};
