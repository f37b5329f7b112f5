#pragma once
// Google Play's in-app review and in-app update as the SDK uses them. GooglePlayReviewManager
// and the hub's update check call it; services/GooglePlayStandIn implements it. Each request
// completes on the main thread in a later frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };
enum class AppUpdateErrorCode {
  NoError,
  ErrorUnknown,
  ErrorApiNotAvailable,
  ErrorInvalidRequest,
  ErrorUpdateUnavailable,
  ErrorUpdateNotAllowed,
  ErrorUpdateFailed,
  ErrorUserCanceled,
};

inline const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  return "ErrorRequestingFlow";
}

inline const char* AppUpdateErrorCodeName(AppUpdateErrorCode code) {
  switch (code) {
    case AppUpdateErrorCode::NoError: return "NoError";
    case AppUpdateErrorCode::ErrorUnknown: return "ErrorUnknown";
    case AppUpdateErrorCode::ErrorApiNotAvailable: return "ErrorApiNotAvailable";
    case AppUpdateErrorCode::ErrorInvalidRequest: return "ErrorInvalidRequest";
    case AppUpdateErrorCode::ErrorUpdateUnavailable: return "ErrorUpdateUnavailable";
    case AppUpdateErrorCode::ErrorUpdateNotAllowed: return "ErrorUpdateNotAllowed";
    case AppUpdateErrorCode::ErrorUpdateFailed: return "ErrorUpdateFailed";
    case AppUpdateErrorCode::ErrorUserCanceled: return "ErrorUserCanceled";
  }
  return "ErrorUnknown";
}

// A prepared review flow; launching it once uses it up on the caller's side.
struct PlayReviewInfo {
  int id = 0;
};

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };

inline const char* UpdateAvailabilityName(UpdateAvailability availability) {
  switch (availability) {
    case UpdateAvailability::Unknown: return "Unknown";
    case UpdateAvailability::UpdateNotAvailable: return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable: return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress: return "DeveloperTriggeredUpdateInProgress";
  }
  return "Unknown";
}

struct AppUpdateOptions {
  bool flexible = true;
  bool allowAssetPackDeletion = false;
  static AppUpdateOptions FlexibleAppUpdateOptions(bool allowAssetPackDeletion = false) {
    return {true, allowAssetPackDeletion};
  }
};

// What Google Play says about an update of the installed version: whether there is one, which
// kinds of update it allows for it (flexible: downloaded while the app runs; immediate: the
// full-screen flow), how many days it has been out and its priority (0 to 5).
struct AppUpdateInfo {
  UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
  bool flexibleAllowed = false;
  bool immediateAllowed = false;
  std::optional<int> clientVersionStalenessDays;
  int updatePriority = 0;

  bool IsUpdateTypeAllowed(const AppUpdateOptions& options) const {
    return options.flexible ? flexibleAllowed : immediateAllowed;
  }
};

// A started update; IsDone turns true once Google Play has downloaded it.
struct AppUpdateRequest {
  bool IsDone = false;
};

class GooglePlay {
public:
  virtual ~GooglePlay() = default;

  // The service of the current run (RunContext::googlePlay); while that slot is empty,
  // the run's default GooglePlayStandIn (services/GooglePlayStandIn.h).
  static GooglePlay& Current();

  // Review.
  virtual void RequestReviewFlow(std::function<void(ReviewErrorCode, std::shared_ptr<PlayReviewInfo>)> done) = 0;
  virtual void LaunchReviewFlow(const PlayReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;

  // Update.
  virtual void GetAppUpdateInfo(std::function<void(AppUpdateErrorCode, const AppUpdateInfo&)> done) = 0;
  virtual std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) = 0;
  // Installs the downloaded update and restarts the app; `done` hears only a failure.
  virtual void CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) = 0;
};
