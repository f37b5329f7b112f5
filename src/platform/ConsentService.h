#pragma once
// The consent service: updates the user's consent information, shows the consent form when the
// service says one is required, and tells whether ads may be requested. The SDK hub calls it at
// start-up; services/ConsentStandIn implements it.
//
// Completions are delivered on the main thread from a later frame, never inside the call.
#include <functional>
#include <optional>
#include <string>

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class ConsentService {
public:
  // No value: the operation succeeded; otherwise the service's error message.
  using Completion = std::function<void(const std::optional<std::string>& error)>;

  virtual ~ConsentService() = default;

  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) = 0;
  // Shows the form if the last update said one is required; `done` runs once it is dismissed,
  // or, when no form is needed, without one being shown.
  virtual void LoadAndShowConsentFormIfRequired(Completion done) = 0;
  virtual bool CanRequestAds() const = 0;

  // The service of the current run (RunContext::consent); while that slot is empty, the process's
  // default ConsentStandIn (services/ConsentStandIn.h).
  static ConsentService& Current();
};
