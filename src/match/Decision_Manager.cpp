#include "match/Decision_Manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/hub/Zentrova.h"

namespace {
// Coin sums saturate instead of wrapping, so a huge balance is never turned negative.
int SaturatedSum(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX)); }
}  // namespace

void Decision_Manager::StopDecision() { StopRoutine(_Cor); }

void Decision_Manager::MakeDecision(float time) {
  StopDecision();
  _Cor = StartRoutine(delayMakeDecision(time));
}

Routine Decision_Manager::delayMakeDecision(float time) {
  co_await Wait(time);
  if (_Dialogue) _Dialogue->SetActive(true);
}

void Decision_Manager::GiveCurrency() {
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  _Currency = SaturatedSum(std::int64_t{keys.Get_Currency()} + MatchScore());
  ShowCurrency();
  keys.Set_Currency(_Currency);
}

void Decision_Manager::DoubleCurrencyRewardButton() {
  Static_Events::Of(Context()).AdsEvents.ShowRewardedVideo.Raise(_DialogueName + "_DoubleReward",
                                                                 Guard([this] { DoubleItReward(); }));
}

void Decision_Manager::DoubleItReward() {
  _Currency = SaturatedSum(std::int64_t{_Currency} * 2);
  ShowCurrency();
  _GameSetting->_GameKeys->Set_Currency(_Currency);
  if (_DoubleCurrencyButton) _DoubleCurrencyButton->SetActive(false);
  Static_Events::Of(Context()).AnalyticsEvents.Custom.Raise(_DialogueName + "_DoubleReward", "DoubleCurrency");
  MarkRewardedShown();
}

int Decision_Manager::MatchScore() const {
  return Static_Events::Of(Context()).Chapak_Follow.GetScore.Ask().value_or(0);
}

void Decision_Manager::ShowCurrency() {
  if (_CurrencyText) _CurrencyText->SetText(std::to_string(_Currency));
}

void Decision_Manager::MarkRewardedShown() {
  if (Zentrova* hub = Zentrova::Instance()) hub->lastAdShownTime = Clock::Utc();
}
