#include "sim/Bot.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/Trace.h"
#include "platform/UiPaths.h"

namespace {
namespace Ui = UiPaths;

const Object* RootOf(const Object* o) {
  while (o->Parent()) o = o->Parent();
  return o;
}

// The object holding the canvas `o` is drawn on: the nearest one with a Canvas, `o` included.
const Object* ScreenOf(const Object* o) {
  for (const Object* at = o; at; at = at->Parent())
    if (at->GetComponent<Canvas>()) return at;
  return RootOf(o);
}

// A word button of the match HUD ("Word<i>"): i, else -1.
int WordIndex(std::string_view name) {
  const std::string_view prefix = Ui::MatchHud::kWordPrefix;
  if (name.size() != prefix.size() + 1 || name.rfind(prefix, 0) != 0) return -1;
  const int i = name.back() - '0';
  return i >= 0 && i < Ui::MatchHud::kWordCount ? i : -1;
}

// The names of the trace's `screen` lines (see ScreenWatcher) that start a decision anew.
constexpr const char* kFailScreenLine = "Fail";
constexpr const char* kWinScreenLine = "Win";
constexpr const char* kSelectionScreenLine = "Selection";
// An online match begins behind the match-making screen; every match has a gameplay scene of
// its own, and a match chosen on it comes after the menu.
constexpr const char* kMatchMakingScreenLine = "MatchMaking";
constexpr const char* kMenuScreenLine = "Menu";
constexpr const char* kGamePlaySceneLine = "GamePlay";

// The tutorial's pointer moves onto the HUD's word buttons; its Skip control is found by its
// parent and stays the tutorial's, wherever the pointer sits.
bool IsPointerControl(const Object* o) {
  return o->Name() == Ui::Tutorial::kSkip && o->Parent() && o->Parent()->Name() == Ui::Tutorial::kHand;
}

// Pages the unlock choice turns looking for a locked character before it gives up.
constexpr int kMaxPageTurns = 12;
// The dialog generator: the whole of the run's seed spread over the generator's state, so
// neighbouring seeds make unrelated first choices (a plain integer seed gives nearly the same
// first draws for seeds 1, 2, 3 ...).
std::mt19937_64 DialogGenerator(std::uint64_t seed) {
  std::seed_seq spread{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32), 0x3C6EF372u,
                       0xA54FF53Au};
  return std::mt19937_64(spread);
}

// How often the rating dialog is put off with Not Now.
constexpr double kNotNowChance = 0.2;
// How often the tutorial's pointer is dismissed with its Skip control.
constexpr double kSkipTutorialChance = 0.25;
}  // namespace

Bot::Bot(BotStrategy strategy, bool online, std::uint64_t seed)
    : strategy_(strategy),
      online_(online),
      rng_(seed ^ 0x9E3779B97F4A7C15ULL),
      adRng_(seed ^ 0xA5A5A5A55A5A5A5AULL),
      choiceRng_(seed ^ 0x3C6EF372FE94F82BULL),
      dialogRng_(DialogGenerator(seed)),
      adScreen_(Ui::AdOverlay::kScreen),
      rewardNote_(Ui::Path({Ui::AdOverlay::kScreen, Ui::AdOverlay::kRewardNote})),
      countdown_(Ui::Path({Ui::MatchHud::kScreen, Ui::MatchHud::kCountdown})),
      howToPlayCard_(Ui::Path({Ui::HowToPlay::kScreen, Ui::HowToPlay::kCard})),
      noInternet_(Ui::NoInternetDialog::kScreen) {}

void Bot::Hear(const Trace::Fields& line) {
  if (line["kind"] == "speech") Advance();
  if (line["kind"] == "screen" && line["name"] == kFailScreenLine) reviveDecided_ = false;
  if (line["kind"] == "screen" && (line["name"] == kFailScreenLine || line["name"] == kWinScreenLine)) left_ = false;
  if (line["kind"] == "screen" && line["name"] == kSelectionScreenLine) unlock_ = Unlock::Undecided, pagesTurned_ = 0;
  if (line["kind"] == "screen" && line["name"] == kMatchMakingScreenLine) onlineMatch_ = true;
  if (line["kind"] == "screen" && line["name"] == kMenuScreenLine) fromMenu_ = true;
  if (line["kind"] == "scene" && line["name"] == kGamePlaySceneLine)
    onlineMatch_ = false, guidedMatch_ = false, fromMenu_ = false;
}

void Bot::Advance() {
  if (++said_ < phase_) return;
  said_ = 0;
  if (++stage_ < 3) return;
  stage_ = 0;
  ++phase_;
}

bool Bot::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

bool Bot::Choose(double p) { return p > 0 && std::uniform_real_distribution<double>(0, 1)(choiceRng_) < p; }

bool Bot::WantsHint() {
  if (hintDecided_) return false;
  hintDecided_ = true;
  return Choose(strategy_.choices.hint);
}

bool Bot::WantsRevive() {
  if (!reviveDecided_) reviveWanted_ = Choose(strategy_.choices.revive);
  reviveDecided_ = true;
  return reviveWanted_;
}

const Bot::Seen* Bot::SelectionStep(const Screen& selection) {
  const Seen* play = selection.Find(Ui::PlayerSelection::kPlay);
  const Seen* rv = selection.Find(Ui::PlayerSelection::kRV);
  const Seen* nextPage = selection.Find(Ui::PlayerSelection::kNext);
  if (!play && !rv && !nextPage) return nullptr;  // no character to unlock or play
  if (unlock_ == Unlock::Undecided) unlock_ = Choose(strategy_.choices.unlock) ? Unlock::Seeking : Unlock::Done;
  if (unlock_ == Unlock::Seeking) {
    if (rv) return rv;
    if (nextPage && pagesTurned_ < kMaxPageTurns) return nextPage;
    unlock_ = Unlock::Done;
  }
  // Paged onto a character that is still locked: back towards one that can be played.
  if (!play && pagesTurned_ > 0) return selection.Find(Ui::PlayerSelection::kPrevious);
  return nullptr;
}

int Bot::Rating() {
  if (rating_ >= 0) return rating_;
  const bool notNow = std::uniform_real_distribution<double>(0, 1)(dialogRng_) < kNotNowChance;
  rating_ = notNow ? 0 : std::uniform_int_distribution<int>(1, Ui::RateUsDialog::kStarCount)(dialogRng_);
  return rating_;
}

void Bot::WatchAd() {
  Object* ad = adScreen_.Get();
  const Canvas* canvas = ad ? ad->GetComponent<Canvas>() : nullptr;
  const bool onScreen = canvas && canvas->IsShown();
  if (onScreen && !adOnScreen_) {
    Object* note = rewardNote_.Get();
    double closeEarly = 1;
    if (note && note->ActiveInHierarchy()) {
      switch (strategy_.kind) {
        case BotStrategy::Kind::Perfect: closeEarly = 0; break;
        case BotStrategy::Kind::Random: closeEarly = 0.5; break;
        case BotStrategy::Kind::Mistakes: closeEarly = strategy_.mistakeProbability; break;
      }
    }
    closeAd_ = std::uniform_real_distribution<double>(0, 1)(adRng_) < closeEarly;
  }
  adOnScreen_ = onScreen;
}

const Bot::Seen* Bot::Pick(Candidates items) {
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng_)];
}

Bot::Candidates Bot::One(const Seen* button) {
  one_[0] = button;
  return one_;
}

const Bot::Seen* Bot::Screen::Find(std::string_view button) const {
  for (const Seen* s : buttons)
    if (s->name == button) return s;
  return nullptr;
}

bool Bot::Intends(Candidates list) const {
  return std::any_of(list.begin(), list.end(), [this](const Seen* s) { return s->button == intended_; });
}

// The rules, one per screen. The order here is no precedence: the screens are asked front first.
const Bot::ScreenRule Bot::kScreenRules[] = {
    {Ui::AdOverlay::kScreen, &Bot::AdOverlayRule, nullptr},
    {Ui::RateUsDialog::kScreen, &Bot::RateUsRule, &Bot::PressedOnRateUs},
    {Ui::NoInternetDialog::kScreen, &Bot::NoInternetRule, &Bot::PressedOnNoInternet},
    {Ui::Tutorial::kScreen, &Bot::TutorialRule, nullptr},
    {Ui::HowToPlay::kScreen, &Bot::HowToPlayRule, nullptr},
    {Ui::MatchHud::kScreen, &Bot::MatchHudRule, &Bot::PressedOnHud},
    {Ui::WinScreen::kScreen, &Bot::WinRule, nullptr},
    {Ui::FailScreen::kScreen, &Bot::FailRule, &Bot::PressedOnFail},
    {Ui::PlayerSelection::kScreen, &Bot::SelectionRule, &Bot::PressedOnSelection},
    {Ui::MainMenu::kScreen, &Bot::MainMenuRule, nullptr},
    {Ui::PausePanel::kScreen, &Bot::PausePanelRule, &Bot::PressedOnPausePanel},
};

const Bot::ScreenRule* Bot::RuleFor(std::string_view screen) {
  for (const ScreenRule& rule : kScreenRules)
    if (screen == rule.screen) return &rule;
  return nullptr;
}

Bot::Candidates Bot::AdOverlayRule(const Screen& ad) {
  const Seen* close = ad.Find(Ui::AdOverlay::kClose);
  if (close && closeAd_) return One(close);
  return {};
}

Bot::Candidates Bot::RateUsRule(const Screen& dialog) {
  const Seen* notNow = dialog.Find(Ui::RateUsDialog::kNotNow);
  if (!notNow) return {};
  const int stars = Rating();
  if (stars == 0 || starPressed_) return One(notNow);
  if (const Seen* star = dialog.Find(Ui::RateUsDialog::StarName(stars))) return One(star);
  return One(notNow);
}

Bot::Candidates Bot::NoInternetRule(const Screen& dialog) {
  const Seen* retry = dialog.Find(Ui::NoInternetDialog::kRetry);
  if (!retry) return {};
  const Seen* quit = dialog.Find(Ui::NoInternetDialog::kQuit);
  if (quit && noInternetTries_ >= kNoInternetTries) return One(quit);
  return One(retry);
}

const Bot::Seen* Bot::PointerSkip(const Screen& tutorial) {
  for (const Seen* s : tutorial.buttons)
    if (IsPointerControl(s->button->GetObject())) return s;
  return nullptr;
}

Bot::Candidates Bot::TutorialRule(const Screen& tutorial) {
  const Seen* skip = PointerSkip(tutorial);
  if (!skip) return {};
  if (pointer_ == Pointer::Undecided)
    pointer_ = std::uniform_real_distribution<double>(0, 1)(dialogRng_) < kSkipTutorialChance ? Pointer::Skip
                                                                                              : Pointer::Keep;
  if (pointer_ == Pointer::Skip) return One(skip);
  return {};
}

Bot::Candidates Bot::HowToPlayRule(const Screen& card) {
  if (const Seen* close = card.Find(Ui::HowToPlay::kClose)) return One(close);
  return {};
}

Bot::Candidates Bot::MatchHudRule(const Screen& hud) {
  Words words{};
  for (const Seen* s : hud.buttons)
    if (int w = WordIndex(s->name); w >= 0) words[static_cast<std::size_t>(w)] = s;
  offered_.clear();
  for (const Seen* w : words)
    if (w) offered_.push_back(w);
  const Candidates offered = offered_;
  if (offered.empty()) return {};
  if (const Seen* pause = hud.Find(Ui::MatchHud::kPause); pause && LeavesMatch()) return One(pause);
  if (Intends(offered)) return offered;  // the word picked for this turn is still there
  const Seen* hint = hud.Find(Ui::MatchHud::kHint);
  if (hint && (hint->button == intended_ || WantsHint())) return One(hint);
  return TurnWords(words, offered);
}

Bot::Candidates Bot::TurnWords(const Words& words, Candidates offered) {
  const Seen* right = words[static_cast<std::size_t>(stage_)];
  const Seen* own = right ? right : offered.front();
  switch (strategy_.kind) {
    case BotStrategy::Kind::Perfect:
      return One(own);
    case BotStrategy::Kind::Random:
      return offered;
    case BotStrategy::Kind::Mistakes: {
      wrong_.clear();
      for (const Seen* w : offered)
        if (w != right) wrong_.push_back(w);
      if (!wrong_.empty() && Chance(strategy_.mistakeProbability)) return wrong_;
      return One(own);
    }
  }
  return One(own);
}

Bot::Candidates Bot::WinRule(const Screen& win) {
  if (strategy_.kind == BotStrategy::Kind::Random) return win.buttons;
  if (const Seen* next = win.Find(Ui::WinScreen::kNext)) return One(next);
  return {};
}

Bot::Candidates Bot::FailRule(const Screen& fail) {
  const Seen* revive = fail.Find(Ui::FailScreen::kRevive);
  if (revive && (revive->button == intended_ || WantsRevive())) return One(revive);
  if (strategy_.kind == BotStrategy::Kind::Random) return fail.buttons;
  if (const Seen* retry = fail.Find(Ui::FailScreen::kRetry)) return One(retry);
  return {};
}

Bot::Candidates Bot::SelectionRule(const Screen& selection) {
  if (const Seen* step = SelectionStep(selection)) return One(step);
  if (const Seen* play = selection.Find(Ui::PlayerSelection::kPlay)) return One(play);
  return {};
}

Bot::Candidates Bot::MainMenuRule(const Screen& menu) {
  if (const Seen* mode = menu.Find(online_ ? Ui::MainMenu::kMultiplayerModeBtn : Ui::MainMenu::kLevelModeBtn))
    return One(mode);
  return {};
}

// The panel the bot opened to leave the match; should it be open for another reason, play on.
Bot::Candidates Bot::PausePanelRule(const Screen& panel) {
  if (const Seen* button = panel.Find(LeavesMatch() ? Ui::PausePanel::kHome : Ui::PausePanel::kResume))
    return One(button);
  return {};
}

void Bot::PressedOnPausePanel(const Seen& pressed) {
  if (pressed.name == Ui::PausePanel::kHome) left_ = true;
}

void Bot::PressedOnHud(const Seen& pressed) {
  if (WordIndex(pressed.name) >= 0) hintDecided_ = false;
}

void Bot::PressedOnFail(const Seen& pressed) {
  if (pressed.name == Ui::FailScreen::kRevive) reviveWanted_ = false;  // one try per fail screen
}

void Bot::PressedOnSelection(const Seen& pressed) {
  if (pressed.name == Ui::PlayerSelection::kNext) ++pagesTurned_;
  if (pressed.name == Ui::PlayerSelection::kRV) unlock_ = Unlock::Done;
}

void Bot::PressedOnRateUs(const Seen& pressed) {
  if (pressed.name.rfind(Ui::RateUsDialog::kStarPrefix, 0) == 0) starPressed_ = true;
}

void Bot::PressedOnNoInternet(const Seen& pressed) {
  if (pressed.name == Ui::NoInternetDialog::kRetry) ++noInternetTries_;
  if (pressed.name != Ui::NoInternetDialog::kQuit) return;
  const std::string reason = fmt::format("gave up on the no-internet dialog after {} tries", noInternetTries_);
  Trace::Write("app", {{"event", "quit"}, {"reason", reason}});
}

bool Bot::WaitsOutCountdown() {
  if (!countdown_.Shown()) return false;
  phase_ = 1, stage_ = 0, said_ = 0;
  // An ad or the how-to-play card in front of it is still dealt with.
  return !adOnScreen_ && !howToPlayCard_.Shown();
}

bool Bot::Sight::SameAsTaken(const UiView& view, const std::vector<UiView::ButtonInfo>& buttons) const {
  if (view.Walks() != walk_ || buttons.size() != taken_.size()) return false;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const UiView::ButtonInfo &now = buttons[i], &then = taken_[i];
    if (now.button != then.button || now.sortingOrder != then.sortingOrder ||
        std::memcmp(&now.screenRect, &then.screenRect, sizeof(Rect)) != 0)
      return false;
  }
  return true;
}

void Bot::Sight::Take(UiView& view) {
  const std::vector<UiView::ButtonInfo>& buttons = view.ClickableButtons();
  if (SameAsTaken(view, buttons)) return;
  walk_ = view.Walks();
  taken_.assign(buttons.begin(), buttons.end());
  shown.clear();
  for (const UiView::ButtonInfo& info : buttons) {
    const Object* o = info.button->GetObject();
    const std::string_view screen =
        IsPointerControl(o) ? std::string_view(Ui::Tutorial::kScreen) : std::string_view(ScreenOf(o)->Name());
    shown.push_back({info.button, info.screenRect, RootOf(o)->Name(), o->Name(), screen});
  }
  // The screens in the order they first show a button; each one's buttons in the order shown.
  screens.clear();
  for (const Seen& s : shown)
    if (std::none_of(screens.begin(), screens.end(), [&](const Screen& screen) { return screen.name == s.screen; }))
      screens.push_back({s.screen, {}});
  grouped.clear();
  grouped.reserve(shown.size());  // the screens' spans point into it
  for (Screen& screen : screens) {
    const std::size_t first = grouped.size();
    for (const Seen& s : shown)
      if (s.screen == screen.name) grouped.push_back(&s);
    screen.buttons = std::span<const Seen* const>(grouped.data() + first, grouped.size() - first);
  }
}

std::vector<std::string> Bot::ScreensShown() {
  UiView view;
  view.Look();
  Sight sight;
  sight.Take(view);
  std::vector<std::string> names;
  for (const Screen& screen : sight.screens) names.emplace_back(screen.name);
  return names;
}

void Bot::ForgetGoneDialogs(const std::vector<Screen>& screens) {
  const auto shows = [&](const char* screen, auto&& has) {
    return std::any_of(screens.begin(), screens.end(), [&](const Screen& s) { return s.name == screen && has(s); });
  };
  const auto button = [](const char* name) { return [name](const Screen& s) { return s.Find(name) != nullptr; }; };
  const bool rateUs = shows(Ui::RateUsDialog::kScreen, button(Ui::RateUsDialog::kNotNow));
  const bool noInternet = shows(Ui::NoInternetDialog::kScreen, button(Ui::NoInternetDialog::kRetry));
  if (!rateUs) rating_ = -1, starPressed_ = false;
  // Tries count while the dialog stays, even under an ad that covers it for a while.
  if (!noInternet_.Shown()) noInternetTries_ = 0;
  // While a dialog covers the pointer, the pointer's decision stays.
  if (rateUs || noInternet || shows(Ui::Tutorial::kScreen, [](const Screen& s) { return PointerSkip(s) != nullptr; }))
    return;
  pointer_ = Pointer::Undecided;
}

void Bot::NoteGuidedMatch(const std::vector<Screen>& screens) {
  for (const Screen& screen : screens)
    if (screen.name == Ui::Tutorial::kScreen && PointerSkip(screen)) guidedMatch_ = true;
}

Bot::Candidates Bot::Decide(const std::vector<Screen>& screens) {
  for (const Screen& screen : screens) {
    const ScreenRule* rule = RuleFor(screen.name);
    if (!rule) continue;
    if (Candidates candidates = (this->*rule->rule)(screen); !candidates.empty()) return candidates;
  }
  return {};
}

void Bot::Act(double now) {
  WatchAd();
  if (WaitsOutCountdown()) {
    intended_ = nullptr;
    return;
  }
  view_.Look();
  sight_.Take(view_);
  const std::vector<Screen>& screens = sight_.screens;
  ForgetGoneDialogs(screens);
  NoteGuidedMatch(screens);
  const Candidates candidates = Decide(screens);
  if (candidates.empty()) {
    intended_ = nullptr;
    return;
  }
  // Stay with a pick while it is still offered, so one decision is made per situation.
  const auto still = std::find_if(candidates.begin(), candidates.end(),
                                  [this](const Seen* s) { return s->button == intended_; });
  if (still == candidates.end()) {
    intended_ = (candidates.size() == 1 ? candidates.front() : Pick(candidates))->button;
    seenAt_ = now;
    return;
  }
  const Seen& seen = **still;
  const double wait = seen.screen == Ui::WinScreen::kScreen && seen.name == Ui::WinScreen::kNext
                          ? std::max(kReactionSeconds, strategy_.choices.linger)
                          : kReactionSeconds;
  if (now - seenAt_ < wait || now - lastPress_ < kReactionSeconds) return;

  pressedRoot_.assign(seen.root), pressedName_.assign(seen.name), pressedScreen_.assign(seen.screen);
  const Seen target{seen.button, seen.rect, pressedRoot_, pressedName_, pressedScreen_};
  const bool reached = view_.Press(target.rect.Center());
  if (const ScreenRule* rule = RuleFor(target.screen); rule && rule->pressed) (this->*rule->pressed)(target);
  ++pressCount_;
  if (keepLog_) presses_.push_back({now, Ui::Path({target.root, target.name}), reached});
  lastPress_ = now;
  intended_ = nullptr;
}
