#include "match/Win_Manager.h"

#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "core/Static_Events.h"
#include "platform/Object.h"
#include "platform/Trace.h"
#include "progression/save/GameKeys_Asset.h"

void Win_Manager::MakeDecision(float time) {
  if (_GameSetting->IsDecision()) return;
  _GameSetting->Mode = GameSetting::Mode_::Win;
  StopDecision();
  _Cor = StartRoutine(delayMakeDecision(time));

  auto& events = Static_Events::Of(Context());
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  const int level = keys.Get_LevelNumber();
  events.AnalyticsEvents.Win.Raise(level);
  if (_GameSetting->IsMultiplayer && MatchScore() > keys.Get_HightestScore())
    keys.Set_HightestScore(MatchScore());
  events.AnalyticsEvents.RateUs.Raise();
  if (_GameSetting->IsMultiplayer)
    events.AnalyticsEvents.Multiplayer_CustomLog.Raise("Win", "");
  else
    keys.Set_LevelNumber(level + 1);
}

Routine Win_Manager::delayMakeDecision(float time) {
  co_await Wait(time);
  if (HightestScoreParent) HightestScoreParent->SetActive(false);
  if (_GamePlayDialogue) _GamePlayDialogue->SetActive(false);
  if (_Dialogue) _Dialogue->SetActive(true);
  Trace::Write("screen", {{"name", "Win"}});
  _GameSetting->Mode = GameSetting::Mode_::Win;
  GiveCurrency();
  if (_GameSetting->_SounData) _GameSetting->_SounData->PlayWinSound(_AudioSource);
  co_await Wait(0.5);
  Static_Events::Of(Context()).AdsEvents.ShowInstertitial.Raise("Win");
}

void Win_Manager::OnEnable() {
  Subscribe(Static_Events::Of(Context()).WinEvents.Win, &Win_Manager::MakeDecision);
}
