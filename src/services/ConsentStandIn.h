#pragma once
// ConsentStandIn: the in-process consent service. It keeps the consent state on the device, as
// the service does: the consent status (unknown, required, not required, obtained) and whether a
// privacy-options entry point is required, in a small file in the data directory (in memory for
// a run without one), read when it is made and written whenever the state changes.
//
// As the script says, the update succeeds (the player's region decides: in the EEA consent is
// required until obtained and privacy options are required; elsewhere neither is) or fails with
// a message, leaving the stored state in force. A required form is put on the screen the next
// frame (a "Consent" screen in the trace; the privacy options form is "PrivacyOptions"), where
// it covers the application as the service's form does (Engine::SetCoveredByForm: game time
// stands still, the focus stays) until it is answered. With `playerAnswers` (the window) the
// player answers it through AnswerForm, and the completion follows in the next frame; otherwise
// (headless, a bot playing) it answers itself after `formFrames` frames with the scripted
// answer, unless AnswerForm comes first. A scripted form error takes no answer: the form goes
// after its frames with the error. Accepting obtains consent; declining leaves it required, so
// no ads may be requested and the form comes back at the next launch. One form at a time:
// asking for another while one is up fails. OnScreen says what content/ConsentOverlay shows.
// Completions come through the MainThreadQueue; every call is written to the log.
//
// AppSetup makes the run's instance from the "consent" section of the services scenario; tests
// make their own. Either goes into the engine's RunContext; Default() is the run's instance an empty
// slot reads.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ConsentService.h"
#include "services/StandIn.h"

class ServiceScenario;

class ConsentStandIn : public StandIn<ConsentStandIn, ConsentService, &RunContext::consent> {
public:
  enum class Region { Other, Eea };
  enum class Choice { Accept, Decline };
  enum class Form { Consent, PrivacyOptions };

  // The form on the screen, as the player sees it.
  struct FormOnScreen {
    Form form;
    bool accepted;    // the answer the device keeps now (consent obtained), which the privacy options form shows
    bool answerable;  // false for a form that fails: it goes with its error and takes no answer
  };

  struct Script {
    Region region = Region::Other;
    Choice choice = Choice::Accept;         // the answer in the consent form
    Choice privacyChoice = Choice::Accept;  // the answer in the privacy options form
    bool updateFails = false;
    std::string updateMessage = "Consent information could not be updated.";
    bool formRequired = false;  // the service asks again at this launch (an expired answer)
    std::string formError;      // empty: dismissed without an error
    int updateFrames = 1;       // frames until the update completes
    int formFrames = 1;         // frames a form stays on screen when it answers itself
    bool playerAnswers = false;  // a form waits for AnswerForm instead of answering itself
  };

  struct State {
    ConsentStatus consent = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::Unknown;
  };

  ConsentStandIn() = default;
  // `stateFile` empty: the state lives in memory, starting as on a fresh install.
  explicit ConsentStandIn(Script script, std::string stateFile = "");
  // Drops completions still pending and stops being the current service.

  // Reads the "consent" section: {"region": "eea"|"other", "choice": "accept"|"decline",
  // "privacyChoice": "accept"|"decline" (default: "choice"), "updateError": text,
  // "update": "ok"|"fail" with "message": text, "formRequired": bool, "formError": text,
  // "frames": n, "formFrames": n}. "canRequestAds" is no longer read: it follows from the state.
  static Script ScriptFrom(const ServiceScenario& scenario);
  // The file the state of data directory `dir` is kept in.
  static std::string StateFileFor(const std::string& dir);

  Script& script() { return script_; }
  const State& state() const { return state_; }

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion done) override;
  void LoadAndShowConsentFormIfRequired(Completion done) override;
  bool CanRequestAds() const override;
  ConsentStatus GetConsentStatus() const override { return state_.consent; }
  PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override { return state_.privacyOptions; }
  void ShowPrivacyOptionsForm(Completion done) override;

  // The form on the screen now, if any.
  std::optional<FormOnScreen> OnScreen() const;
  // The player's answer to the form on the screen: it takes effect and the form goes at once;
  // the caller's completion runs in the next frame. Does nothing without an answerable form.
  void AnswerForm(Choice choice);

  int UpdateRequests() const { return updateRequests_; }
  int FormRequests() const { return formRequests_; }
  int FormsShown() const { return formsShown_; }
  bool LastUnderAgeTag() const { return lastUnderAge_; }

private:
  // A form asked for: on the screen from the frame after, until it is answered or goes with
  // its error.
  struct Showing {
    std::uint64_t id;
    Form form;
    std::optional<Choice> scripted;  // the answer it gives when it answers itself
    std::optional<std::string> error;
    Completion done;
    bool onScreen = false;
  };

  // Puts `form` on the screen in the next frame; headless, or with an error, it goes by itself
  // `formFrames` frames later with `answer` (none: dismissed with `error`).
  void ShowForm(Form form, std::optional<Choice> answer, std::optional<std::string> error, Completion done);
  void PutOnScreen();
  // Takes the form off the screen, applies `answer` and completes: at once, or in the next frame
  // when `completeLater` (the player answered, perhaps inside a frame's press).
  void Dismiss(std::optional<Choice> answer, bool completeLater);
  void Answer(Choice choice);
  void Store(State state);
  void ReportLoadProblem();

  Script script_;
  std::string stateFile_;
  State state_;
  std::optional<Showing> showing_;
  std::uint64_t lastFormId_ = 0;
  std::string loadProblem_;  // why the stored state could not be read; reported at the first update
  bool saveFailed_ = false;
  int updateRequests_ = 0;
  int formRequests_ = 0;
  int formsShown_ = 0;
  bool lastUnderAge_ = false;
};
