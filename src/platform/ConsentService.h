#pragma once
// The consent service: updates the user's consent information, shows the consent form when the
// service says one is required, tells whether ads may be requested, and shows the privacy
// options form through which the user changes an earlier answer. The SDK hub calls it at
// start-up and from its privacy-options entry points; services/ConsentStandIn implements it.
//
// The service keeps the consent state on the device between launches: until this launch's
// update has completed (or when it fails), the statuses are the previous launch's.
//
// Completions are delivered on the main thread from a later frame, never inside the call.
#include <functional>
#include <optional>
#include <string>

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, Required, NotRequired };

inline const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::NotRequired: return "not required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "unknown";
}

inline const char* PrivacyOptionsRequirementStatusName(PrivacyOptionsRequirementStatus status) {
  switch (status) {
    case PrivacyOptionsRequirementStatus::Unknown: return "unknown";
    case PrivacyOptionsRequirementStatus::Required: return "required";
    case PrivacyOptionsRequirementStatus::NotRequired: return "not required";
  }
  return "unknown";
}

class ConsentService {
public:
  // No value: the operation succeeded; otherwise the service's error message.
  using Completion = std::function<void(const std::optional<std::string>& error)>;

  virtual ~ConsentService() = default;

  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) = 0;
  // Shows the form if the last update said one is required; `done` runs once it is dismissed,
  // or, when no form is needed, without one being shown.
  virtual void LoadAndShowConsentFormIfRequired(Completion done) = 0;
  // Consent was obtained, or the user's region needs none (from the stored state until this
  // launch's update completes). False until this launch has asked for an update, on a fresh
  // install until an update has succeeded, and while consent is required.
  virtual bool CanRequestAds() const = 0;

  virtual ConsentStatus GetConsentStatus() const = 0;
  // Required: the app must offer an entry point (a button) that opens the privacy options form.
  virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
  // Shows the privacy options form; `done` runs once it is dismissed, with an error when the
  // form cannot be shown (none is required). The answer given there replaces the earlier one.
  virtual void ShowPrivacyOptionsForm(Completion done) = 0;

  // The service of the current run (RunContext::consent); while that slot is empty, the run's
  // default ConsentStandIn (services/ConsentStandIn.h).
  static ConsentService& Current();
};
