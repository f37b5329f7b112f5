#include "sdk/GooglePlayReviewManager.h"

#include <optional>

#include "sdk/Zentrova.h"

void GooglePlayReviewManager::log(const std::string& msg) {
  if (Zentrova* hub = Zentrova::Instance()) hub->log(msg);
}

void GooglePlayReviewManager::loadData() {
  if (EnableInAppReview) StartRoutine(loadAppReviewDialog());
}

Routine GooglePlayReviewManager::loadAppReviewDialog() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    co_return;
  }
  _reviewManager = &GooglePlay::Current();
  // Shared with the completion, which may arrive after this routine has been dropped.
  auto result = std::make_shared<std::optional<ReviewErrorCode>>();
  auto ticket = std::make_shared<std::shared_ptr<PlayReviewInfo>>();
  _reviewManager->RequestReviewFlow([result, ticket](ReviewErrorCode error, std::shared_ptr<PlayReviewInfo> info) {
    *result = error;
    *ticket = std::move(info);
  });
  co_await WaitUntil([done = result.get()] { return done->has_value(); });
  if (**result != ReviewErrorCode::NoError) {
    log(std::string("inAppReviewDialog Error While Loading.: ") + ReviewErrorCodeName(**result));
    co_return;
  }
  _playReviewInfo = std::move(*ticket);
}

bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    return false;
  }
  if (_reviewManager && _playReviewInfo) {
    StartRoutine(showInAppReview());
    return true;
  }
  log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown once.");
  return false;
}

Routine GooglePlayReviewManager::showInAppReview() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    co_return;
  }
  log("inAppReviewDialog: Tyring to launch Review Dialog.");
  // The ticket is used up by this attempt, whatever its outcome, so a second request in the
  // same run is refused even while this launch is still under way.
  std::shared_ptr<PlayReviewInfo> ticket = std::move(_playReviewInfo);
  auto result = std::make_shared<std::optional<ReviewErrorCode>>();
  _reviewManager->LaunchReviewFlow(*ticket, [result](ReviewErrorCode error) { *result = error; });
  co_await WaitUntil([done = result.get()] { return done->has_value(); });
  Zentrova* hub = Zentrova::Instance();
  if (**result != ReviewErrorCode::NoError) {
    log(std::string("inAppReviewDialog Error While Showing..: ") + ReviewErrorCodeName(**result));
    if (hub) hub->logEvent("inAppReviewDialogFailed");
    co_return;
  }
  log("inAppReviewDialog Showing");
  if (hub) {
    hub->pauseOpenAdsTemporarily();
    hub->enableOpenAdsWhichWereTemporarilyPaused();
    hub->logEvent("inAppReviewDialogShown");
  }
}
