#include "match/Lose_Manager.h"

#include <algorithm>

#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "match/Character_Asset.h"
#include "match/Character_Info.h"
#include "match/Stats_Info.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Trace.h"
#include "progression/save/GameKeys_Asset.h"

void Lose_Manager::Make_Decision(float time, int total, int chapakCount) {
  if (_GameSetting->IsDecision()) return;
  _total = total;
  _chapakCount = chapakCount;
  _GameSetting->Mode = GameSetting::Mode_::Fail;
  MakeDecision(time);
}

void Lose_Manager::MakeDecision(float time) {
  StopDecision();
  _Cor = StartRoutine(delayMakeDecision(time));
}

CharacterList Lose_Manager::Rank(const CharacterList& original) {
  CharacterList ranked;
  CharacterList left = original;
  while (!left.empty()) {
    auto best = left.begin();
    for (auto it = left.begin(); it != left.end(); ++it)
      if ((*it)->Get_CharacterData()->CorrectNumber >= (*best)->Get_CharacterData()->CorrectNumber)
        best = it;
    ranked.push_back(*best);
    left.erase(best);
  }
  return ranked;
}

Routine Lose_Manager::delayMakeDecision(float time) {
  co_await Wait(time);
  if (HightestScoreParent) HightestScoreParent->SetActive(false);
  if (_GamePlayDialogue) _GamePlayDialogue->SetActive(false);
  if (_Dialogue) _Dialogue->SetActive(true);
  Trace::Write("screen", {{"name", "Fail"}});
  _GameSetting->Mode = GameSetting::Mode_::Fail;

  auto& events = Static_Events::Of(Context());
  s = Rank(events.Chapak_Follow.Get_OriginalList.Ask().value_or(CharacterList{}));
  for (std::size_t i = 0; i < s.size(); ++i) instan(static_cast<int>(i) + 1, s[i]);
  GiveCurrency();

  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  if (_GameSetting->IsMultiplayer)
    events.AnalyticsEvents.Multiplayer_CustomLog.Raise(
        "Fail_", std::to_string(_total) + "_" + std::to_string(_chapakCount));
  else
    events.AnalyticsEvents.Lose.Raise(keys.Get_LevelNumber());
  createdAll = true;
  if (_GameSetting->IsMultiplayer && MatchScore() > keys.Get_HightestScore())
    keys.Set_HightestScore(MatchScore());

  if (_GameSetting->_SounData) _GameSetting->_SounData->PlayLoseSound(_AudioSource);
  co_await Wait(0.5);
  events.AdsEvents.ShowInstertitial.Raise("Lose");
}

void Lose_Manager::instan(int index, Character_Info* c) {
  const auto slot = static_cast<std::size_t>(index - 1);
  Stats_Info* row = nullptr;
  if (createdAll && slot < _list.size()) {
    row = _list[slot];
  } else {
    assert(_StatsPrefab && "the fail screen needs its row template");
    Object* built = Instantiate(_StatsPrefab, _ParentStats);
    row = built->GetComponent<Stats_Info>();
    assert(row && "the row template carries Stats_Info");
    _list.push_back(row);
  }
  Object* o = row->GetObject();
  o->SetParent(_ParentStats);
  o->SetLocalScale(Vec3::One());
  o->SetLocalRotation(Quat::Identity());
  // The rows stack down from the top of the list, in ranking order.
  if (auto* rect = o->GetComponent<RectTransform>()) {
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2{0.5f, 1.0f};
    rect->anchoredPosition = {0, -kRowPitch * static_cast<float>(index - 1)};
  }
  const Character_Asset* asset = c->Get_CharacterData();
  const int amount = asset->MyPlayer ? MatchScore() : asset->CorrectNumber;
  row->Initialize(asset->MyPlayer, index, asset->_Name, amount);
  row->ShowFigure(*asset);
}

void Lose_Manager::ReviveRewardedButton() {
  Static_Events::Of(Context()).AdsEvents.ShowRewardedVideo.Raise("Revive", Guard([this] { Revive(); }));
}

void Lose_Manager::Revive() {
  auto& events = Static_Events::Of(Context());
  if (_GamePlayDialogue) _GamePlayDialogue->SetActive(true);
  if (_Dialogue) _Dialogue->SetActive(false);
  events.Chapak_Follow.Revive.Raise();
  // The best score is an online match's figure; a level's HUD shows its round in that place.
  if (HightestScoreParent && _GameSetting && _GameSetting->IsMultiplayer) HightestScoreParent->SetActive(true);
  events.AnalyticsEvents.Custom.Raise(_DialogueName + "Revive", "Revive");
  MarkRewardedShown();
}

void Lose_Manager::Retry() {
  Static_Events::Of(Context()).AdsEvents.ShowInstertitial.Raise("FailRetry");
  SceneManager::LoadScene("GamePlay");
}

void Lose_Manager::OnEnable() {
  Subscribe(Static_Events::Of(Context()).LoseEvents.Lose, &Lose_Manager::Make_Decision);
}
