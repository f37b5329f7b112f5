#include "services/ConsentStandIn.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "platform/Log.h"
#include "platform/RunContext.h"
#include "platform/Trace.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceScenario.h"

namespace fs = std::filesystem;

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000;
// The state file holds two short words; anything larger is not one of ours.
constexpr std::size_t kMaxStateBytes = 4096;

const ConsentStatus kConsentStatuses[] = {ConsentStatus::Unknown, ConsentStatus::Required,
                                          ConsentStatus::NotRequired, ConsentStatus::Obtained};
const PrivacyOptionsRequirementStatus kPrivacyStatuses[] = {PrivacyOptionsRequirementStatus::Unknown,
                                                            PrivacyOptionsRequirementStatus::Required,
                                                            PrivacyOptionsRequirementStatus::NotRequired};

template <class Status, std::size_t N, class NameOf>
std::optional<Status> StatusNamed(const nlohmann::json& value, const Status (&all)[N], NameOf nameOf) {
  if (!value.is_string()) return std::nullopt;
  for (Status s : all)
    if (value.get<std::string>() == nameOf(s)) return s;
  return std::nullopt;
}

// The stored state, or the problem that kept it from being read (the state then starts unknown).
ConsentStandIn::State Load(const std::string& path, std::string& problem) {
  ConsentStandIn::State state;
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return state;
  std::optional<nlohmann::json> json = JsonFile::Read(path, kMaxStateBytes, problem);
  if (!json) return state;
  std::optional<ConsentStatus> consent;
  std::optional<PrivacyOptionsRequirementStatus> privacy;
  if (json->is_object()) {
    consent = StatusNamed((*json)["consentStatus"], kConsentStatuses, ConsentStatusName);
    privacy = StatusNamed((*json)["privacyOptions"], kPrivacyStatuses, PrivacyOptionsRequirementStatusName);
  }
  if (!consent || !privacy) {
    problem = "does not hold a consent status and a privacy-options status";
    return state;
  }
  state.consent = *consent;
  state.privacyOptions = *privacy;
  return state;
}

// Written beside the file and renamed over it, so a crash leaves the old state or the new one.
bool Save(const std::string& path, const ConsentStandIn::State& state, std::string& problem) {
  nlohmann::json json = {{"consentStatus", ConsentStatusName(state.consent)},
                         {"privacyOptions", PrivacyOptionsRequirementStatusName(state.privacyOptions)}};
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << json.dump() << '\n';
    out.close();
    if (!out) {
      problem = "cannot be written";
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    problem = "cannot be replaced (" + ec.message() + ")";
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

const char* ChoiceName(ConsentStandIn::Choice choice) {
  return choice == ConsentStandIn::Choice::Accept ? "accepted" : "declined";
}

// The form's name in the trace's `screen` lines.
const char* ScreenName(ConsentStandIn::Form form) {
  return form == ConsentStandIn::Form::Consent ? "Consent" : "PrivacyOptions";
}
}  // namespace

ConsentService& ConsentService::Current() { return ConsentStandIn::InUse(); }

ConsentStandIn::ConsentStandIn(Script script, std::string stateFile)
    : script_(std::move(script)), stateFile_(std::move(stateFile)) {
  state_ = Load(stateFile_, loadProblem_);
}

std::string ConsentStandIn::StateFileFor(const std::string& dir) { return (fs::path(dir) / "consent.json").string(); }

ConsentStandIn::Script ConsentStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto section = scenario.Get("consent");
  auto choice = [&](const char* key, Choice fallback) {
    const char* fallbackName = fallback == Choice::Accept ? "accept" : "decline";
    return section.Choice(key, {"accept", "decline"}, fallbackName) == "accept" ? Choice::Accept : Choice::Decline;
  };
  s.region = section.Choice("region", {"eea", "other"}, "other") == "eea" ? Region::Eea : Region::Other;
  s.choice = choice("choice", s.choice);
  s.privacyChoice = choice("privacyChoice", s.choice);
  s.updateFails = section.Choice("update", {"ok", "fail"}, "ok") == "fail";
  s.updateMessage = section.String("message", s.updateMessage);
  if (section.Has("updateError")) {
    s.updateFails = true;
    s.updateMessage = section.String("updateError", s.updateMessage);
  }
  s.formRequired = section.Bool("formRequired", s.formRequired);
  s.formError = section.String("formError", s.formError);
  if (section.Has("canRequestAds"))
    section.Error("canRequestAds",
                  "is no longer scripted: ads may be requested once consent is obtained or where none is required; "
                  "set \"region\" and \"choice\" instead. The key is ignored");
  s.updateFrames = static_cast<int>(section.Int("frames", s.updateFrames, 1, kMaxFrames));
  s.formFrames = static_cast<int>(section.Int("formFrames", s.formFrames, 1, kMaxFrames));
  return s;
}

bool ConsentStandIn::CanRequestAds() const {
  // The service answers from the stored state, but only once this launch has asked for an update.
  if (updateRequests_ == 0) return false;
  return state_.consent == ConsentStatus::Obtained || state_.consent == ConsentStatus::NotRequired;
}

void ConsentStandIn::ReportLoadProblem() {
  if (loadProblem_.empty()) return;
  Log::Error("consent: the stored consent state " + stateFile_ + " " + loadProblem_ +
             "; consent starts unknown, as on a fresh install.");
  loadProblem_.clear();
}

void ConsentStandIn::Store(State state) {
  if (state.consent == state_.consent && state.privacyOptions == state_.privacyOptions) return;
  state_ = state;
  if (stateFile_.empty() || saveFailed_) return;
  std::string problem;
  if (Save(stateFile_, state_, problem)) return;
  saveFailed_ = true;
  Log::Error("consent: the consent state file " + stateFile_ + " " + problem +
             "; this run keeps the player's consent in memory only.");
}

void ConsentStandIn::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) {
  ReportLoadProblem();
  ++updateRequests_;
  lastUnderAge_ = parameters.tagForUnderAgeOfConsent;
  Log::Debug(std::string("consent: update requested, under age of consent: ") +
             (parameters.tagForUnderAgeOfConsent ? "true" : "false"));
  std::optional<std::string> error;
  if (script_.updateFails) error = script_.updateMessage;
  MainThreadQueue::Schedule(script_.updateFrames, [this, done = std::move(done), error] {
    if (error) {
      // The statuses stay as the device stored them.
      Log::Debug("consent: update failed: " + *error);
    } else {
      Log::Debug("consent: update succeeded");
      State next;
      if (script_.region == Region::Eea) {
        bool obtained = state_.consent == ConsentStatus::Obtained && !script_.formRequired;
        next.consent = obtained ? ConsentStatus::Obtained : ConsentStatus::Required;
        next.privacyOptions = PrivacyOptionsRequirementStatus::Required;
      } else {
        next.consent = script_.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
        next.privacyOptions = PrivacyOptionsRequirementStatus::NotRequired;
      }
      Store(next);
    }
    if (done) done(error);
  }, this);
}

void ConsentStandIn::LoadAndShowConsentFormIfRequired(Completion done) {
  ++formRequests_;
  if (state_.consent != ConsentStatus::Required) {
    Log::Debug("consent: form not required");
    MainThreadQueue::Schedule(1, [done = std::move(done)] {
      if (done) done(std::nullopt);
    }, this);
    return;
  }
  std::optional<std::string> error;
  if (!script_.formError.empty()) error = script_.formError;
  ShowForm(Form::Consent, error ? std::nullopt : std::optional<Choice>(script_.choice), error, std::move(done));
}

void ConsentStandIn::ShowPrivacyOptionsForm(Completion done) {
  if (state_.privacyOptions != PrivacyOptionsRequirementStatus::Required) {
    Log::Debug("consent: privacy options form not required");
    MainThreadQueue::Schedule(1, [done = std::move(done)] {
      if (done) done(std::string("The privacy options form is not required."));
    }, this);
    return;
  }
  ShowForm(Form::PrivacyOptions, script_.privacyChoice, std::nullopt, std::move(done));
}

std::optional<ConsentStandIn::FormOnScreen> ConsentStandIn::OnScreen() const {
  if (!showing_ || !showing_->onScreen) return std::nullopt;
  return FormOnScreen{showing_->form, state_.consent == ConsentStatus::Obtained, !showing_->error};
}

void ConsentStandIn::ShowForm(Form form, std::optional<Choice> answer, std::optional<std::string> error,
                              Completion done) {
  if (showing_) {
    Log::Debug(std::string("consent: form not shown: ") + ScreenName(form) + ", another form is on the screen");
    MainThreadQueue::Schedule(1, [done = std::move(done)] {
      if (done) done(std::string("Another consent form is already showing."));
    }, this);
    return;
  }
  const std::uint64_t id = ++lastFormId_;
  showing_ = Showing{id, form, answer, std::move(error), std::move(done)};
  const auto stillUp = [this, id] { return showing_ && showing_->id == id; };
  MainThreadQueue::Schedule(1, [this, stillUp] {
    if (stillUp()) PutOnScreen();
  }, this);
  if (script_.playerAnswers && !showing_->error) return;
  // Unless a player has answered it first (a window's player may, even where it answers itself).
  MainThreadQueue::Schedule(1 + script_.formFrames, [this, stillUp] {
    if (stillUp()) Dismiss(showing_->scripted, false);
  }, this);
}

void ConsentStandIn::PutOnScreen() {
  ++formsShown_;
  showing_->onScreen = true;
  Log::Debug(std::string("consent: form shown: ") + ScreenName(showing_->form));
  Trace::Write("screen", {{"name", ScreenName(showing_->form)}});
  Engine::Current().SetCoveredByForm(true);
}

void ConsentStandIn::AnswerForm(Choice choice) {
  if (!OnScreen() || showing_->error) return;
  Dismiss(choice, true);
}

void ConsentStandIn::Dismiss(std::optional<Choice> answer, bool completeLater) {
  Showing form = std::move(*showing_);
  showing_.reset();
  Engine::Current().SetCoveredByForm(false);
  if (answer) {
    Answer(*answer);
    Log::Debug(std::string("consent: form dismissed: ") + ChoiceName(*answer));
  } else {
    Log::Debug(form.error ? "consent: form dismissed with error: " + *form.error : "consent: form dismissed");
  }
  if (!form.done) return;
  if (!completeLater) {
    form.done(form.error);
    return;
  }
  MainThreadQueue::Schedule(1, [done = std::move(form.done), error = form.error] { done(error); }, this);
}

void ConsentStandIn::Answer(Choice choice) {
  State next = state_;
  next.consent = choice == Choice::Accept ? ConsentStatus::Obtained : ConsentStatus::Required;
  Store(next);
}
