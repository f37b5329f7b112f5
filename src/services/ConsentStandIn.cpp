#include "services/ConsentStandIn.h"

#include "platform/Log.h"
#include "platform/RunContext.h"
#include "platform/Trace.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceScenario.h"

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000;
}  // namespace

ConsentService& ConsentService::Current() {
  ConsentService* inUse = RunContext::Current().consent;
  return inUse ? *inUse : ConsentStandIn::Default();
}

ConsentStandIn& ConsentStandIn::Default() {
  static ConsentStandIn standIn;
  return standIn;
}

ConsentStandIn::~ConsentStandIn() {
  MainThreadQueue::CancelInRun(this);
  RunContext::Leave(&RunContext::consent, this);
}

ConsentStandIn::Script ConsentStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto section = scenario.Get("consent");
  s.updateFails = section.Choice("update", {"ok", "fail"}, "ok") == "fail";
  s.updateMessage = section.String("message", s.updateMessage);
  s.formRequired = section.Bool("formRequired", s.formRequired);
  s.formError = section.String("formError", s.formError);
  s.canRequestAds = section.Bool("canRequestAds", s.canRequestAds);
  s.updateFrames = static_cast<int>(section.Int("frames", s.updateFrames, 1, kMaxFrames));
  s.formFrames = static_cast<int>(section.Int("formFrames", s.formFrames, 1, kMaxFrames));
  return s;
}

void ConsentStandIn::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) {
  ++updateRequests_;
  lastUnderAge_ = parameters.tagForUnderAgeOfConsent;
  Log::Debug(std::string("consent: update requested, under age of consent: ") +
             (parameters.tagForUnderAgeOfConsent ? "true" : "false"));
  std::optional<std::string> error;
  if (script_.updateFails) error = script_.updateMessage;
  MainThreadQueue::Schedule(script_.updateFrames, [done = std::move(done), error] {
    Log::Debug(error ? "consent: update failed: " + *error : "consent: update succeeded");
    if (done) done(error);
  }, this);
}

void ConsentStandIn::LoadAndShowConsentFormIfRequired(Completion done) {
  ++formRequests_;
  std::optional<std::string> error;
  if (!script_.formError.empty()) error = script_.formError;
  if (!script_.formRequired) {
    Log::Debug("consent: form not required");
    MainThreadQueue::Schedule(1, [done = std::move(done)] {
      if (done) done(std::nullopt);
    }, this);
    return;
  }
  MainThreadQueue::Schedule(1, [this] {
    ++formsShown_;
    Log::Debug("consent: form shown");
    Trace::Write("screen", {{"name", "Consent"}});
  }, this);
  MainThreadQueue::Schedule(1 + script_.formFrames, [done = std::move(done), error] {
    Log::Debug(error ? "consent: form dismissed with error: " + *error : "consent: form dismissed");
    if (done) done(error);
  }, this);
}
