/*
 * Runs the in-app review as two coroutine steps that share `_reviewManager` and `_playReviewInfo`:
 * loadData fetches a ticket, and ShowRateUsDialog later spends it on one launch. Each step checks
 * EnableInAppReview again, since the switch can change between them. A failed request stores no
 * ticket, so later show requests are refused.
 */
#include "sdk/review/GooglePlayReviewManager.h"

#include "platform/Pending.h"
#include "sdk/hub/Zentrova.h"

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
  Pending<std::pair<ReviewErrorCode, std::shared_ptr<PlayReviewInfo>>> answer;
  _reviewManager->RequestReviewFlow(answer.Completer());
  std::pair<ReviewErrorCode, std::shared_ptr<PlayReviewInfo>> reply = co_await answer;
  if (reply.first != ReviewErrorCode::NoError) {
    log(std::string("inAppReviewDialog Error While Loading.: ") + ReviewErrorCodeName(reply.first));
    co_return;
  }
  _playReviewInfo = std::move(reply.second);
}

bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    return false;
  }
  // The manager is set before the request is answered, so only the ticket tells that a reply came
  // back without an error.
  if (_reviewManager && _playReviewInfo) {
    StartRoutine(showInAppReview());
    // True means that a launch was started; its outcome is known only later, inside the routine,
    // and reaches the log and the analytics events.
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
  Pending<ReviewErrorCode> launched;
  _reviewManager->LaunchReviewFlow(*ticket, launched.Completer());
  ReviewErrorCode error = co_await launched;
  // Fetched after the wait, so no hub pointer is held across the suspension.
  Zentrova* hub = Zentrova::Instance();
  if (error != ReviewErrorCode::NoError) {
    log(std::string("inAppReviewDialog Error While Showing..: ") + ReviewErrorCodeName(error));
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
