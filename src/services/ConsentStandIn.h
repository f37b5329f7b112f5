#pragma once
// ConsentStandIn: the in-process consent service. It answers the update and the form after a set
// number of frames through the MainThreadQueue, as the script says: the update succeeds or fails
// with a message; a required form is shown (a "Consent" screen in the trace) and is dismissed with
// or without an error; ads can or cannot be requested. Every call is written to the log. AppSetup
// makes the run's instance from the "consent" section of the services scenario; tests make their
// own. Either goes into the engine's RunContext; Default() is the instance an empty slot reads.
#include <string>

#include "platform/ConsentService.h"

class ServiceScenario;

class ConsentStandIn : public ConsentService {
public:
  struct Script {
    bool updateFails = false;
    std::string updateMessage = "Consent information could not be updated.";
    bool formRequired = false;
    std::string formError;  // empty: dismissed without an error
    bool canRequestAds = true;
    int updateFrames = 1;   // frames until the update completes
    int formFrames = 1;     // frames the form stays on screen
  };

  ConsentStandIn() = default;
  explicit ConsentStandIn(Script script) : script_(std::move(script)) {}
  // Drops completions still pending and stops being the current service.
  ~ConsentStandIn() override;

  // Reads the "consent" section: {"update": "ok"|"fail", "message": text, "formRequired": bool,
  // "formError": text, "canRequestAds": bool, "frames": n, "formFrames": n}.
  static Script ScriptFrom(const ServiceScenario& scenario);
  static ConsentStandIn& Default();

  Script& script() { return script_; }

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) override;
  void LoadAndShowConsentFormIfRequired(Completion done) override;
  bool CanRequestAds() const override { return script_.canRequestAds; }

  int UpdateRequests() const { return updateRequests_; }
  int FormRequests() const { return formRequests_; }
  int FormsShown() const { return formsShown_; }
  bool LastUnderAgeTag() const { return lastUnderAge_; }

private:
  Script script_;
  int updateRequests_ = 0;
  int formRequests_ = 0;
  int formsShown_ = 0;
  bool lastUnderAge_ = false;
};
