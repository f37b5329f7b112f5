#pragma once
// GooglePlayReviewManager: prepares Google Play's in-app review flow once at the SDK's
// initialisation (loadData, called by the hub) and launches it at most once per run, when the
// hub's per-frame step serves a review request from the rating dialog (ShowRateUsDialog).
// A component beside the hub; EnableInAppReview is overwritten by the remote configuration.
#include <memory>
#include <string>

#include "platform/GooglePlay.h"
#include "platform/Routine.h"
#include "sdk/ads/SingleManager.h"

class GooglePlayReviewManager : public SingleManager<GooglePlayReviewManager> {
public:
  static constexpr RunContext::OneOf RunContext::*kSlot = &RunContext::review;  // see SingleManager
  GooglePlay* _reviewManager = nullptr;
  std::shared_ptr<PlayReviewInfo> _playReviewInfo;
  bool EnableInAppReview = false;

  void loadData();
  Routine loadAppReviewDialog();
  Routine showInAppReview();
  // Starts the launch of the prepared flow; false when there is none (failed or used up).
  bool ShowRateUsDialog();
  void log(const std::string& msg);
};
