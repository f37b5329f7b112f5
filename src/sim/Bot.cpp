#include "sim/Bot.h"

#include <algorithm>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/UiQuery.h"

namespace {
const Object* RootOf(const Object* o) {
  while (o->Parent()) o = o->Parent();
  return o;
}

// The child of the root that holds `o` (the root itself for a root).
const Object* LayerOf(const Object* o) {
  while (o->Parent() && o->Parent()->Parent()) o = o->Parent();
  return o;
}

// Word<i> of the match HUD: i, else -1.
int WordIndex(const std::string& root, const std::string& name) {
  if (root != "MatchHud" || name.size() != 5 || name.rfind("Word", 0) != 0) return -1;
  const int i = name[4] - '0';
  return i >= 0 && i <= 2 ? i : -1;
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
      dialogRng_(DialogGenerator(seed)) {}

void Bot::Hear(const Trace::Fields& line) {
  if (line["kind"] == "speech") Advance();
  if (line["kind"] == "screen" && line["name"] == "Fail") reviveDecided_ = false;
  if (line["kind"] == "screen" && line["name"] == "Selection") unlock_ = Unlock::Undecided, pagesTurned_ = 0;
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

const Bot::Seen* Bot::SelectionStep(const std::vector<Seen>& shown) {
  const auto find = [&](const char* name) -> const Seen* {
    for (const Seen& s : shown)
      if (s.root == "PlayerSelection" && s.name == name) return &s;
    return nullptr;
  };
  const Seen* play = find("Play");
  const Seen* rv = find("RV");
  const Seen* nextPage = find("Next");
  if (!play && !rv && !nextPage) return nullptr;  // not the selection screen
  if (unlock_ == Unlock::Undecided) unlock_ = Choose(strategy_.choices.unlock) ? Unlock::Seeking : Unlock::Done;
  if (unlock_ == Unlock::Seeking) {
    if (rv) return rv;
    if (nextPage && pagesTurned_ < kMaxPageTurns) return nextPage;
    unlock_ = Unlock::Done;
  }
  // Paged onto a character that is still locked: back towards one that can be played.
  if (!play && pagesTurned_ > 0) return find("Previous");
  return nullptr;
}

int Bot::Rating() {
  if (rating_ >= 0) return rating_;
  const bool notNow = std::uniform_real_distribution<double>(0, 1)(dialogRng_) < kNotNowChance;
  rating_ = notNow ? 0 : std::uniform_int_distribution<int>(1, 5)(dialogRng_);
  return rating_;
}

const Bot::Seen* Bot::DialogStep(const std::vector<Seen>& shown) {
  const auto find = [&](const char* layer, const std::string& name) -> const Seen* {
    for (const Seen& s : shown)
      if (s.layer == layer && s.name == name) return &s;
    return nullptr;
  };
  if (const Seen* notNow = find("RateUsDialog", "NotNow")) {
    const int stars = Rating();
    if (stars == 0 || starPressed_) return notNow;
    if (const Seen* star = find("RateUsDialog", "Star" + std::to_string(stars))) return star;
    return notNow;
  }
  rating_ = -1, starPressed_ = false;
  if (const Seen* retry = find("NoInternetDialog", "Retry")) return retry;
  // The pointer moves onto the HUD's word buttons, so its control is found by its parent.
  const auto onPointer = std::find_if(shown.begin(), shown.end(), [](const Seen& s) {
    const Object* parent = s.button->GetObject()->Parent();
    return s.name == "Skip" && parent && parent->Name() == "Hand";
  });
  if (onPointer != shown.end()) {
    const Seen* skip = &*onPointer;
    if (pointer_ == Pointer::Undecided)
      pointer_ = std::uniform_real_distribution<double>(0, 1)(dialogRng_) < kSkipTutorialChance ? Pointer::Skip
                                                                                                : Pointer::Keep;
    return pointer_ == Pointer::Skip ? skip : nullptr;
  }
  pointer_ = Pointer::Undecided;
  return nullptr;
}

bool Bot::CloseAd() {
  Object* ad = UiQuery::Find("AdOverlay");
  const Canvas* canvas = ad ? ad->GetComponent<Canvas>() : nullptr;
  const bool onScreen = canvas && canvas->IsShown();
  if (onScreen && !adOnScreen_) {
    Object* note = UiQuery::Find("AdOverlay/RewardNote");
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
  return closeAd_;
}

template <class T>
const T& Bot::Pick(const std::vector<T>& items) {
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng_)];
}

void Bot::Act(double now) {
  const bool closeAd = CloseAd();
  // A countdown on the HUD: the chant starts again from the first phase once it ends. An ad or
  // the how-to-play card in front of it is still dealt with.
  if (Object* countdown = UiQuery::Find("MatchHud/Countdown"); countdown && countdown->ActiveInHierarchy()) {
    phase_ = 1, stage_ = 0, said_ = 0;
    Object* card = UiQuery::Find("HowToPlay/Card");
    if (!adOnScreen_ && !(card && card->ActiveInHierarchy())) {
      intended_ = nullptr;
      return;
    }
  }

  std::vector<Seen> shown;
  for (const UiQuery::ButtonInfo& info : UiQuery::ClickableButtons()) {
    const Object* o = info.button->GetObject();
    shown.push_back({info.button, info.screenRect, RootOf(o)->Name(), o->Name(), LayerOf(o)->Name()});
  }

  // The candidates of the screen in front, in the order the bot's rules rank them.
  std::vector<const Seen*> words(3, nullptr);
  std::vector<const Seen*> outcome;
  const Seen* wanted = nullptr;
  const Seen* hint = nullptr;
  const Seen* revive = nullptr;
  for (const Seen& s : shown) {
    if (int w = WordIndex(s.root, s.name); w >= 0) words[static_cast<std::size_t>(w)] = &s;
    if (s.root == "MatchHud" && s.name == "Hint") hint = &s;
    if (s.root == "WinScreen" || s.root == "FailScreen") {
      outcome.push_back(&s);
      if (!wanted && (s.name == "Next" || s.name == "Retry")) wanted = &s;
      if (s.root == "FailScreen" && s.name == "Revive") revive = &s;
    }
    if (!wanted && s.root == "MainMenu" && s.name == (online_ ? "MultiplayerModeBtn" : "LevelModeBtn")) wanted = &s;
    if (!wanted && s.root == "PlayerSelection" && s.name == "Play") wanted = &s;
    if (!wanted && s.root == "HowToPlay" && s.name == "Close") wanted = &s;
    if (s.root == "AdOverlay" && s.name == "Close") wanted = closeAd ? &s : nullptr;
  }

  std::vector<const Seen*> offered;
  for (const Seen* w : words)
    if (w) offered.push_back(w);
  std::vector<const Seen*> candidates;  // any of these will do; the first is the bot's own pick
  const auto intendedIn = [this](const std::vector<const Seen*>& list) {
    return std::any_of(list.begin(), list.end(), [this](const Seen* s) { return s->button == intended_; });
  };
  const Seen* selectionStep = SelectionStep(shown);
  const Seen* dialogStep = DialogStep(shown);
  if (dialogStep && !(wanted && wanted->root == "AdOverlay")) {
    candidates = {dialogStep};  // a dialog waits for its answer before anything behind it
  } else if (!offered.empty() && intendedIn(offered)) {
    candidates = offered;  // the word picked for this turn is still there
  } else if (!offered.empty() && hint && (hint->button == intended_ || WantsHint())) {
    candidates = {hint};
  } else if (!offered.empty()) {
    const Seen* right = words[static_cast<std::size_t>(stage_)];
    std::vector<const Seen*> wrong;
    for (const Seen* w : offered)
      if (w != right) wrong.push_back(w);
    switch (strategy_.kind) {
      case BotStrategy::Kind::Perfect:
        candidates = {right ? right : offered.front()};
        break;
      case BotStrategy::Kind::Random:
        candidates = offered;
        break;
      case BotStrategy::Kind::Mistakes:
        candidates = {right ? right : offered.front()};
        if (!wrong.empty() && Chance(strategy_.mistakeProbability)) candidates = wrong;
        break;
    }
  } else if (revive && (revive->button == intended_ || WantsRevive())) {
    candidates = {revive};
  } else if (strategy_.kind == BotStrategy::Kind::Random && !outcome.empty()) {
    candidates = outcome;
  } else if (selectionStep) {
    candidates = {selectionStep};
  } else if (wanted) {
    candidates = {wanted};
  }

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
  const Seen& target = **still;
  const double wait = target.root == "WinScreen" && target.name == "Next"
                          ? std::max(kReactionSeconds, strategy_.choices.linger)
                          : kReactionSeconds;
  if (now - seenAt_ < wait || now - lastPress_ < kReactionSeconds) return;

  const bool reached = UiQuery::Press(target.rect.Center());
  if (WordIndex(target.root, target.name) >= 0) hintDecided_ = false;
  if (target.root == "PlayerSelection" && target.name == "Next") ++pagesTurned_;
  if (target.root == "PlayerSelection" && target.name == "RV") unlock_ = Unlock::Done;
  if (target.layer == "RateUsDialog" && target.name.rfind("Star", 0) == 0) starPressed_ = true;
  if (target.root == "FailScreen" && target.name == "Revive") reviveWanted_ = false;  // one try per fail screen
  ++pressCount_;
  if (keepLog_) presses_.push_back({now, target.root + "/" + target.name, reached});
  lastPress_ = now;
  intended_ = nullptr;
}
