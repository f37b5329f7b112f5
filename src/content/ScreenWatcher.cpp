#include "content/ScreenWatcher.h"

#include "core/GameSetting.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/Trace.h"

std::string ScreenWatcher::Current() const {
  // The card and the pause panel stand in front of whatever screen they cover.
  if (HowToPlayCard && HowToPlayCard->ActiveInHierarchy()) return "HowToPlay";
  if (PausePanel && PausePanel->ActiveInHierarchy()) return "Pause";
  if (MatchMakingPanel && MatchMakingPanel->ActiveInHierarchy()) return "MatchMaking";
  // A closed selection screen stays enabled but is sent behind everything.
  if (SelectionCanvas && SelectionCanvas->IsShown() && SelectionCanvas->sortingOrder >= 0) return "Selection";
  if (MatchCanvas && MatchCanvas->IsShown()) return "Match";
  if (MenuCanvas && MenuCanvas->IsShown()) return "Menu";
  return "";
}

void ScreenWatcher::Update() {
  if (_GameSetting && _GameSetting->IsDecision()) return;
  std::string now = Current();
  if (now == last_) return;
  last_ = now;
  if (!now.empty()) Trace::Write("screen", {{"name", now}});
}
