#pragma once
// Bot: plays the game the way a person does. It looks at the screen (UiQuery::ClickableButtons:
// only buttons that are shown, interactable and not covered), hears what the characters say
// (the trace's `speech` lines), and presses one button at a time at its screen point through
// UiQuery::Press, the path a pointer press takes in the window, after a short reaction time.
// It never calls game code.
//
// What it presses: on the how-to-play card its Close ("Got it"); on the main menu the mode
// button of its mode; on the selection screen play;
// on its turn the word its strategy picks, following the chant it has heard (a countdown means
// the chant starts again from the first phase); on the win screen next and on the fail screen
// retry — or, with the random strategy, any offered button of those screens. A match of the
// other mode that the game started by itself (a new player's first match, the levels a win's
// next chains; no menu before it) is left as a person leaves it: at its first turn, unless the
// tutorial's pointer shows it is the guided match, which is played to its end, the bot pauses and
// goes Home, and on the menu starts its own mode. A match chosen on the menu (by a person beside
// the demo bot, say) is played. It tells an online match by the match-making screen before it.
// A full-screen ad (the "AdOverlay" screen) is closed with its Close button as soon as it
// allows; a rewarded one ("RewardNote" shown) is watched to the end by `perfect`, closed early by
// `random` with probability one half and by `mistakes:P` with probability P, decided once per ad
// from a generator of its own, so ads do not change the words the bot picks.
//
// The strategy's choices (BotStrategy::Choices), drawn from a third generator and only when
// asked for, add what else a player does: press the hint before answering, revive from the fail
// screen, page the selection screen to a locked character and unlock it by video (then, if the
// page stays locked, page back to one that can be played), and linger on the win screen.
//
// The SDK's dialogs are answered as a person answers them, with choices drawn from a fourth
// generator, so a run without dialogs makes the same choices as before: the rating dialog gets
// a rating of one to five stars and Submit, or Not Now; the no-internet dialog gets Retry, and
// once it has stayed after kNoInternetTries of them the player gives up and presses Quit, which
// leaves the app (an `app` trace line "quit" says why); the tutorial's pointer is dismissed with
// its Skip control now and then. The cross-promotion button is left alone.
//
// How it decides: the buttons it sees are grouped by screen (the object holding the canvas they
// are drawn on, named as in UiPaths), and each screen has one rule, looked up by its name, that
// says what to press there now. The screens are asked front first; a screen without a rule, or
// whose rule has nothing to press, leaves the choice to the screens behind it. A rule draws from
// its generator only when it is asked, so the order of the draws is the order of the screens.
//
// How it looks: one UiView a frame, taken at Act and asked for the buttons and for the press, and
// handles for the few controls it watches by path; in a steady frame it allocates nothing.
//
// SimRunner hands it the trace lines and calls Act once per frame.
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Rect.h"
#include "platform/Trace.h"
#include "platform/UiHandle.h"
#include "platform/UiPaths.h"
#include "platform/UiView.h"
#include "sim/BotStrategy.h"

class Button;

class Bot {
public:
  static constexpr double kReactionSeconds = 0.3;
  // Presses of Retry on the no-internet dialog before the player gives up and quits.
  static constexpr int kNoInternetTries = 5;

  struct Press {
    double time;        // on the clock Act is given
    std::string path;   // "<root>/<button>", e.g. "WinScreen/Next"
    bool reached;       // the press reached the button and ran its handlers
  };

  Bot(BotStrategy strategy, bool online, std::uint64_t seed);

  void Hear(const Trace::Fields& line);
  // Looks at the screen after a frame and presses at most one button. `now` is the time the
  // player has watched the screen: game time, but running on under a full-screen ad, which
  // stops game time and still waits to be closed.
  void Act(double now);

  // The screens that show buttons a player could press, front first, by name ("HowToPlay").
  static std::vector<std::string> ScreensShown();

  const std::vector<Press>& Presses() const { return presses_; }
  std::size_t PressCount() const { return pressCount_; }
  // Keep only the count of presses, not each one (long runs).
  void KeepPressLog(bool keep) { keepLog_ = keep; }

private:
  // A button on the screen, its rect and where it sits: "<root>/<name>", drawn on the canvas of
  // `screen` (the root itself, or an SDK dialog's layer such as "RateUsDialog"). The names are
  // the objects' own, valid while the look is.
  struct Seen {
    Button* button;
    Rect rect;
    std::string_view root;
    std::string_view name;
    std::string_view screen;
  };
  // The buttons of one screen, front first.
  struct Screen {
    std::string_view name;
    std::span<const Seen* const> buttons;
    // The first button of that name, or null.
    const Seen* Find(std::string_view button) const;
  };
  // The clickable buttons of one look, and the same grouped by screen, front first. The lists
  // are kept from look to look, so a steady look allocates nothing; a look that walked nothing
  // anew and lists the same buttons where they were leaves them as they are.
  struct Sight {
    std::vector<Seen> shown;
    std::vector<const Seen*> grouped;  // the screens' buttons, one screen after another
    std::vector<Screen> screens;
    void Take(UiView& view);

  private:
    bool SameAsTaken(const UiView& view, const std::vector<UiView::ButtonInfo>& buttons) const;
    std::uint64_t walk_ = 0;                  // the view's walk the lists were made from
    std::vector<UiView::ButtonInfo> taken_;   // the buttons they were made from
  };
  // Buttons any of which will do; the first is the bot's own pick. Empty: nothing to press.
  // They point into the sight or into the bot's lists for a rule's answer (see One).
  using Candidates = std::span<const Seen* const>;
  // A screen's rule: what to press on it now. A rule draws from a generator only when it is
  // asked, so the screens in front of it decide whether it draws at all.
  using Rule = Candidates (Bot::*)(const Screen&);
  // What pressing a button of the screen settles in the bot's choices.
  using Pressed = void (Bot::*)(const Seen&);
  struct ScreenRule {
    const char* screen;
    Rule rule;
    Pressed pressed;  // null: a press there settles nothing
  };
  static const ScreenRule kScreenRules[];
  static const ScreenRule* RuleFor(std::string_view screen);

  bool Chance(double p);
  const Seen* Pick(Candidates items);
  // A rule's answer of one button.
  Candidates One(const Seen* button);
  void Advance();

  // Notes the full-screen ad in front, and once per ad decides whether to press its Close.
  void WatchAd();
  // A countdown on the HUD: the chant starts again from the first phase once it ends. Whether
  // the bot waits it out (nothing in front of it to deal with).
  bool WaitsOutCountdown();
  // The first screen's rule, front first, that has something to press.
  Candidates Decide(const std::vector<Screen>& screens);
  // A dialog or pointer no longer on the screen takes the decisions made for it along.
  void ForgetGoneDialogs(const std::vector<Screen>& screens);
  // The tutorial's pointer on the screen marks the match as the guided one.
  void NoteGuidedMatch(const std::vector<Screen>& screens);
  // The match on the table is of the other mode, started without the menu (by the game, not by
  // a choice there), and not the guided one: the bot leaves it, unless it has left one since the
  // last match ended (so a game that keeps starting it by itself is played, and the run goes on).
  bool LeavesMatch() const { return onlineMatch_ != online_ && !fromMenu_ && !guidedMatch_ && !left_; }
  // Whether `intended_` is among `list`.
  bool Intends(Candidates list) const;

  // The screens' rules.
  Candidates AdOverlayRule(const Screen& ad);
  Candidates RateUsRule(const Screen& dialog);
  Candidates NoInternetRule(const Screen& dialog);
  Candidates TutorialRule(const Screen& tutorial);
  // The tutorial pointer's Skip control, or null.
  static const Seen* PointerSkip(const Screen& tutorial);
  Candidates HowToPlayRule(const Screen& card);
  Candidates MatchHudRule(const Screen& hud);
  Candidates WinRule(const Screen& win);
  Candidates FailRule(const Screen& fail);
  Candidates SelectionRule(const Screen& selection);
  Candidates MainMenuRule(const Screen& menu);
  Candidates PausePanelRule(const Screen& panel);
  // On the turn: the word the strategy picks from those offered (`words` by index, null: not shown).
  using Words = std::array<const Seen*, UiPaths::MatchHud::kWordCount>;
  Candidates TurnWords(const Words& words, Candidates offered);

  void PressedOnHud(const Seen& pressed);
  void PressedOnFail(const Seen& pressed);
  void PressedOnSelection(const Seen& pressed);
  void PressedOnRateUs(const Seen& pressed);
  void PressedOnNoInternet(const Seen& pressed);
  void PressedOnPausePanel(const Seen& pressed);

  // Draws a choice of probability `p`; a choice not asked for draws nothing.
  bool Choose(double p);
  // Once per turn: whether to press the hint first.
  bool WantsHint();
  // Once per fail screen: whether to revive. The decision holds while something (an ad) covers
  // the screen, until the revive has been pressed once.
  bool WantsRevive();
  // On the selection screen, the button the unlock choice presses; null to go on as usual.
  const Seen* SelectionStep(const Screen& selection);
  // Once per rating dialog: 0 for Not Now, else the stars to give.
  int Rating();

  BotStrategy strategy_;
  bool online_;
  std::mt19937_64 rng_;
  std::mt19937_64 adRng_;
  std::mt19937_64 choiceRng_;
  std::mt19937_64 dialogRng_;
  // The full-screen ad: on the screen at the last look, and whether its Close is to be pressed.
  bool adOnScreen_ = false;
  bool closeAd_ = false;

  // The choices' progress: decided for this turn / fail screen; the unlock of this visit.
  enum class Unlock { Undecided, Seeking, Done };
  bool hintDecided_ = false;
  bool reviveDecided_ = false;
  bool reviveWanted_ = false;
  Unlock unlock_ = Unlock::Undecided;
  int pagesTurned_ = 0;
  // The rating dialog on screen: the rating decided (-1: not yet) and whether its star is pressed.
  int rating_ = -1;
  bool starPressed_ = false;
  // The no-internet dialog on screen: the presses of Retry it has refused.
  int noInternetTries_ = 0;
  // The tutorial pointer on screen: whether it is to be dismissed (decided once per showing).
  enum class Pointer { Undecided, Skip, Keep };
  Pointer pointer_ = Pointer::Undecided;

  // The match of this gameplay scene: online (a match-making screen came first), guided (the
  // tutorial's pointer has shown), chosen from the menu (the menu was on the screen first).
  bool onlineMatch_ = false;
  bool guidedMatch_ = false;
  bool fromMenu_ = false;
  // It went Home from a match, and no match has ended since.
  bool left_ = false;

  // The chant as heard: phase, word index of the stage, turns said in the stage.
  int phase_ = 1, stage_ = 0, said_ = 0;

  Button* intended_ = nullptr;
  double seenAt_ = 0;
  double lastPress_ = -1e9;
  bool keepLog_ = true;
  std::size_t pressCount_ = 0;
  std::vector<Press> presses_;

  // The look of this frame, and the lists rules answer in.
  UiView view_;
  Sight sight_;
  std::array<const Seen*, 1> one_{};
  std::vector<const Seen*> offered_;
  std::vector<const Seen*> wrong_;
  // The button pressed, its names kept past the press (whose handlers may destroy it).
  std::string pressedRoot_, pressedName_, pressedScreen_;
  // The controls watched by path.
  UiHandle adScreen_;
  UiHandle rewardNote_;
  UiHandle countdown_;
  UiHandle howToPlayCard_;
  UiHandle noInternet_;
};
