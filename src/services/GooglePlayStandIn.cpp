#include "services/GooglePlayStandIn.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/RunContext.h"
#include "platform/Trace.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceScenario.h"

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000;

ReviewErrorCode ReviewCode(const ServiceScenario::Section& section, const char* key) {
  std::string name = section.Choice(key, {"NoError", "PlayStoreNotFound", "ErrorRequestingFlow", "ErrorLaunchingFlow"},
                                    "NoError");
  for (int i = 0; i <= static_cast<int>(ReviewErrorCode::ErrorLaunchingFlow); ++i)
    if (name == ReviewErrorCodeName(static_cast<ReviewErrorCode>(i))) return static_cast<ReviewErrorCode>(i);
  return ReviewErrorCode::NoError;
}
AppUpdateErrorCode UpdateCode(const ServiceScenario::Section& section, const char* key) {
  std::string name = section.Choice(key,
                                    {"NoError", "ErrorUnknown", "ErrorApiNotAvailable", "ErrorInvalidRequest",
                                     "ErrorUpdateUnavailable", "ErrorUpdateNotAllowed", "ErrorUpdateFailed",
                                     "ErrorUserCanceled"},
                                    "NoError");
  for (int i = 0; i <= static_cast<int>(AppUpdateErrorCode::ErrorUserCanceled); ++i)
    if (name == AppUpdateErrorCodeName(static_cast<AppUpdateErrorCode>(i))) return static_cast<AppUpdateErrorCode>(i);
  return AppUpdateErrorCode::NoError;
}
}  // namespace

GooglePlay& GooglePlay::Current() { return GooglePlayStandIn::InUse(); }

GooglePlayStandIn::Script GooglePlayStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto section = scenario.Get("googleplay");
  s.requestError = ReviewCode(section, "reviewRequestError");
  s.launchError = ReviewCode(section, "reviewLaunchError");
  s.reviewCardShown = section.Choice("reviewCard", {"show", "withhold"}, "show") == "show";
  s.updateInfoError = UpdateCode(section, "updateInfoError");
  s.updateAvailable = section.Bool("updateAvailable", s.updateAvailable);
  if (section.Has("allowedUpdateTypes")) {
    const nlohmann::json& types = section.Raw("allowedUpdateTypes");
    bool valid = types.is_array();
    bool flexible = false, immediate = false;
    for (const auto& type : types) {
      if (type == "flexible") flexible = true;
      else if (type == "immediate") immediate = true;
      else valid = false;
    }
    if (valid) {
      s.flexibleAllowed = flexible;
      s.immediateAllowed = immediate;
    } else {
      section.Error("allowedUpdateTypes",
                    "must be a list of \"flexible\" and \"immediate\"; both update types stay allowed");
    }
  }
  if (section.Has("stalenessDays")) s.stalenessDays = static_cast<int>(section.Int("stalenessDays", 0, 0, 100000));
  s.updatePriority = static_cast<int>(section.Int("updatePriority", s.updatePriority, 0, 5));
  s.downloadFrames = static_cast<int>(section.Int("downloadFrames", s.downloadFrames, 1, kMaxFrames));
  s.completeError = UpdateCode(section, "completeError");
  s.frames = static_cast<int>(section.Int("frames", s.frames, 1, kMaxFrames));
  return s;
}

void GooglePlayStandIn::RequestReviewFlow(
    std::function<void(ReviewErrorCode, std::shared_ptr<PlayReviewInfo>)> done) {
  ++reviewRequests_;
  ReviewErrorCode error = script_.requestError;
  std::shared_ptr<PlayReviewInfo> ticket;
  if (error == ReviewErrorCode::NoError) ticket = std::make_shared<PlayReviewInfo>(PlayReviewInfo{nextTicket_++});
  MainThreadQueue::Schedule(script_.frames, [done = std::move(done), error, ticket] {
    if (done) done(error, ticket);
  }, this);
}

void GooglePlayStandIn::LaunchReviewFlow(const PlayReviewInfo&, std::function<void(ReviewErrorCode)> done) {
  ReviewErrorCode error = script_.launchError;
  MainThreadQueue::Schedule(script_.frames, [this, done = std::move(done), error] {
    if (error == ReviewErrorCode::NoError && script_.reviewCardShown) {
      ++reviewsLaunched_;
      Log::Debug("googleplay: review flow shown");
      Trace::Write("screen", {{"name", "Review"}});
    } else if (error == ReviewErrorCode::NoError) {
      ++reviewCardsWithheld_;
      Log::Debug("googleplay: review flow completed; the review card was withheld by the quota");
    }
    if (done) done(error);
  }, this);
}

void GooglePlayStandIn::GetAppUpdateInfo(std::function<void(AppUpdateErrorCode, const AppUpdateInfo&)> done) {
  AppUpdateErrorCode error = script_.updateInfoError;
  AppUpdateInfo info;
  info.updateAvailability =
      script_.updateAvailable ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
  info.flexibleAllowed = script_.updateAvailable && script_.flexibleAllowed;
  info.immediateAllowed = script_.updateAvailable && script_.immediateAllowed;
  info.clientVersionStalenessDays = script_.stalenessDays;
  info.updatePriority = script_.updatePriority;
  MainThreadQueue::Schedule(script_.frames, [done = std::move(done), error, info] {
    if (done) done(error, info);
  }, this);
}

std::shared_ptr<AppUpdateRequest> GooglePlayStandIn::StartUpdate(const AppUpdateInfo&, const AppUpdateOptions& options) {
  ++updatesStarted_;
  lastOptions_ = options;
  auto request = std::make_shared<AppUpdateRequest>();
  startRefusal_ = AppUpdateErrorCode::NoError;
  if (!script_.updateAvailable) {
    Log::Debug("googleplay: no update is available; the update request ends at once");
    request->IsDone = true;
    return request;
  }
  if (!(options.flexible ? script_.flexibleAllowed : script_.immediateAllowed)) {
    startRefusal_ = AppUpdateErrorCode::ErrorUpdateNotAllowed;
    Log::Debug(std::string("googleplay: a ") + (options.flexible ? "flexible" : "immediate") +
               " update is not allowed; the update request ends at once");
    request->IsDone = true;
    return request;
  }
  MainThreadQueue::Schedule(script_.downloadFrames, [request] {
    Log::Debug("googleplay: update downloaded");
    request->IsDone = true;
  }, this);
  return request;
}

void GooglePlayStandIn::CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) {
  AppUpdateErrorCode error = !script_.updateAvailable ? AppUpdateErrorCode::ErrorUpdateUnavailable
                             : startRefusal_ != AppUpdateErrorCode::NoError ? startRefusal_
                                                                            : script_.completeError;
  MainThreadQueue::Schedule(script_.frames, [done = std::move(done), error] {
    if (error == AppUpdateErrorCode::NoError) {
      Log::Debug("googleplay: update installed; the app restarts");
      Application::Current().Quit();
      return;
    }
    if (done) done(error);
  }, this);
}
