#pragma once
// AdmobOpenAds: the AdMob app-open ad, and the start-up of both ad networks when the hub's
// `isOpenAdsAdmob` chooses this manager. This is the part the hub and FirebaseManager use.
#include "sdk/ads/SingleManager.h"

class AdmobOpenAds : public SingleManager<AdmobOpenAds> {
public:
  // Start request, set once the remote configuration has been applied or could not be; the
  // manager serves it in its next frame update.
  bool CallFromFirebase_StartOpenAdFuntionality = false;

  // The return-to-app entry point: decides whether an app-open ad is shown.
  virtual void checkForOpenAdsOnStateChanged(bool focus) = 0;
};
