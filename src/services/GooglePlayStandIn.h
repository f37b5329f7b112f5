#pragma once
// GooglePlayStandIn: the in-process Google Play review and update services. A review flow
// request answers with a ticket or the scripted error; launching shows the review card (a
// "Review" screen in the trace) or fails. Google Play keeps a quota of how often it shows the
// card, and when the quota withholds it the launch still completes without an error, as on a
// phone: the app cannot tell; the log says the card was withheld. The update information answers
// with the scripted availability, the update types allowed, staleness and priority, or an error;
// a started update downloads for `downloadFrames` frames (or ends at once when there is no
// update or its type is not allowed); completing it logs that the app restarts and asks the
// application to quit, or answers the scripted error. Completions come `frames` frames later.
//
// AppSetup makes the run's instance from the "googleplay" section of the services scenario; tests
// make their own. Either goes into the engine's RunContext; Default() is the run's instance an empty slot
// reads.
#include <optional>
#include <string>

#include "platform/GooglePlay.h"
#include "services/StandIn.h"

class ServiceScenario;

class GooglePlayStandIn : public StandIn<GooglePlayStandIn, GooglePlay, &RunContext::googlePlay> {
public:
  struct Script {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    bool reviewCardShown = true;  // false: the quota withholds the card
    AppUpdateErrorCode updateInfoError = AppUpdateErrorCode::NoError;
    bool updateAvailable = false;
    bool flexibleAllowed = true;   // when an update is available
    bool immediateAllowed = true;
    std::optional<int> stalenessDays;
    int updatePriority = 0;
    int downloadFrames = 5;
    AppUpdateErrorCode completeError = AppUpdateErrorCode::NoError;  // NoError: install and restart
    int frames = 1;
  };

  GooglePlayStandIn() = default;
  explicit GooglePlayStandIn(Script script) : script_(std::move(script)) {}

  // Reads the "googleplay" section: {"reviewRequestError": code, "reviewLaunchError": code,
  // "reviewCard": "show"|"withhold", "updateInfoError": code, "updateAvailable": bool,
  // "allowedUpdateTypes": ["flexible", "immediate"] (both by default), "stalenessDays": n,
  // "updatePriority": n, "downloadFrames": n, "completeError": code, "frames": n}; codes are the
  // error codes' names.
  static Script ScriptFrom(const ServiceScenario& scenario);

  Script& script() { return script_; }

  void RequestReviewFlow(std::function<void(ReviewErrorCode, std::shared_ptr<PlayReviewInfo>)> done) override;
  void LaunchReviewFlow(const PlayReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;
  void GetAppUpdateInfo(std::function<void(AppUpdateErrorCode, const AppUpdateInfo&)> done) override;
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) override;
  void CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) override;

  int ReviewRequests() const { return reviewRequests_; }
  int ReviewsLaunched() const { return reviewsLaunched_; }  // cards shown
  int ReviewCardsWithheld() const { return reviewCardsWithheld_; }
  int UpdatesStarted() const { return updatesStarted_; }
  std::optional<AppUpdateOptions> LastUpdateOptions() const { return lastOptions_; }

private:
  Script script_;
  int nextTicket_ = 1;
  int reviewRequests_ = 0;
  int reviewsLaunched_ = 0;
  int reviewCardsWithheld_ = 0;
  AppUpdateErrorCode startRefusal_ = AppUpdateErrorCode::NoError;  // why the last started update ended at once
  int updatesStarted_ = 0;
  std::optional<AppUpdateOptions> lastOptions_;
};
