#include "content/ScreenWatcher.h"

#include "core/GameSetting.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/Trace.h"

namespace {
// The screens' names, each one object: the watcher tells a change by the name's address.
constexpr std::string_view kNone = "", kHowToPlay = "HowToPlay", kPause = "Pause", kMatchMaking = "MatchMaking",
                           kSelection = "Selection", kMatch = "Match", kMenu = "Menu";
}  // namespace

std::string_view ScreenWatcher::Current() const {
  // The card and the pause panel stand in front of whatever screen they cover.
  if (HowToPlayCard && HowToPlayCard->ActiveInHierarchy()) return kHowToPlay;
  if (PausePanel && PausePanel->ActiveInHierarchy()) return kPause;
  if (MatchMakingPanel && MatchMakingPanel->ActiveInHierarchy()) return kMatchMaking;
  // A closed selection screen stays enabled but is sent behind everything.
  if (SelectionCanvas && SelectionCanvas->IsShown() && SelectionCanvas->sortingOrder >= 0) return kSelection;
  if (MatchCanvas && MatchCanvas->IsShown()) return kMatch;
  if (MenuCanvas && MenuCanvas->IsShown()) return kMenu;
  return kNone;
}

void ScreenWatcher::Update() {
  if (_GameSetting && _GameSetting->IsDecision()) return;
  const std::string_view now = Current();
  if (now.data() == last_.data()) return;
  last_ = now;
  if (!now.empty()) Trace::Write("screen", {{"name", std::string(now)}});
}
