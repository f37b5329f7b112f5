#include "match/Chapak_Follow_Manager.h"

#include <algorithm>
#include <string>

#include "core/GameSetting.h"
#include "match/Character_Info.h"
#include "match/Character_Sound_Handler.h"
#include "platform/Object.h"
#include "platform/Random.h"

void Chapak_Follow_Manager::StartChapakGame(const CharacterList& list) {
  _list = list;
  _originalList.insert(_originalList.end(), list.begin(), list.end());
  _TotalNumber = 0;
  _PreviousChapakCount = 0;
  StartCountdown();
}

void Chapak_Follow_Manager::NextPhase(bool call) {
  _TotalNumber += 1;
  _CurrentNumber = 1;
  _ChapakCount = 0;
  if (call) {
    Speak(0);
  } else {
    CharacterList computers;
    for (Character_Info* c : _list)
      if (!c->IsPlayer()) computers.push_back(c);
    if (computers.size() >= 2)
      computers[static_cast<std::size_t>(Random::Range(0, static_cast<int>(computers.size())))]
          ->ReduceAccuracy();
  }
  if (!_GameSetting->IsMultiplayer) {
    Static_Events::Of(Context()).GamePlay_UI.Set_RoundText.Raise(
        "Round " + std::to_string(_TotalNumber) + "/" + std::to_string(_GameSetting->TotalCountLimit));
  }
}

void Chapak_Follow_Manager::Speak(float time) {
  if (!_GameSetting->IsGamePlayMode()) return;
  StopRoutine(_SpeakCor);
  _SpeakCor = StartRoutine(TurnAfter(time));
}

Routine Chapak_Follow_Manager::TurnAfter(float time) {
  if (time > 0) co_await Wait(time);
  StartTurn();
}

void Chapak_Follow_Manager::StartTurn() {
  if (_list.empty()) return;
  assert(_CharacterTurnCount >= 0 && _CharacterTurnCount < static_cast<int>(_list.size()));
  _InProgressCharacter = _list[static_cast<std::size_t>(_CharacterTurnCount)];
  _InProgressCharacter->SetArrow(_Arrow);
  _InProgressCharacter->EnableDisableOutline(true);
  if (_InProgressCharacter->IsPlayer()) {
    if (lastSpeaker_ && lastSpeaker_ != _InProgressCharacter) lastSpeaker_->KeepDialogue();
    Static_Events::Of(Context()).GamePlay_UI.ShowDecisionDialogue.Raise(option(), _TotalNumber);
  } else {
    Progress(_ChapakCount);
  }
}

void Chapak_Follow_Manager::Progress(int ChapakCount) {
  if (!_InProgressCharacter) return;
  // The player's wrong word on the level's very last turn ends the match in failure only: the
  // speech raises the failure when the word ends, so no win is raised for that turn.
  const bool playerWrong = _InProgressCharacter->IsPlayer() && ChapakCount != _ChapakCount;
  _InProgressCharacter->_Character_Sound_Handler->Speak(
      ChapakCount, _ChapakCount, _TotalNumber, [this](float t) { Speak(t); }, 0.5f);
  saidCount_ = _TotalNumber;
  saidWord_ = _ChapakCount;
  lastSpeaker_ = _InProgressCharacter;

  _CharacterTurnCount += 1;
  if (_CharacterTurnCount > static_cast<int>(_list.size()) - 1) _CharacterTurnCount = 0;

  if (_CurrentNumber < _TotalNumber) {
    _CurrentNumber += 1;
    return;
  }
  _PreviousChapakCount = _ChapakCount;
  _CurrentNumber = 1;
  _ChapakCount += 1;
  if (_ChapakCount < 3) return;

  if (_GameSetting->IsMultiplayer || _TotalNumber < _GameSetting->TotalCountLimit) {
    NextPhase(false);
  } else if (!playerWrong) {
    _GameSetting->Mode = GameSetting::Mode_::Busy;
    Static_Events::Of(Context()).WinEvents.Win.Raise(3.0f);
  }
}

Vec3 Chapak_Follow_Manager::option() const {
  int decoy;
  if (_ChapakCount == _PreviousChapakCount)
    decoy = _ChapakCount + 1 > 2 ? 0 : _ChapakCount + 1;
  else
    decoy = _ChapakCount - 1 < 0 ? 2 : _ChapakCount - 1;
  return Vec3(static_cast<float>(_ChapakCount), static_cast<float>(decoy),
              static_cast<float>(_ChapakCount));
}

void Chapak_Follow_Manager::RemoveCharacter(Character_Info* obj) {
  auto& events = Static_Events::Of(Context());
  if (auto it = std::find(_list.begin(), _list.end(), obj); it != _list.end()) _list.erase(it);
  _CharacterTurnCount = std::max(_CharacterTurnCount - 1, 0);
  if (_CharacterTurnCount > static_cast<int>(_list.size()) - 1) _CharacterTurnCount = 0;

  // The turn that failed is the last one counted; the position has moved past it since, maybe
  // into the next phase.
  const int count = saidCount_;
  const int word = saidWord_;
  _TotalNumber = 0;
  _CurrentNumber = 1;
  _ChapakCount = 0;
  _PreviousChapakCount = 0;

  if (_list.size() == 1) {
    // A win or failure already on the screen keeps it; Win_Manager refuses the second claim.
    if (!_GameSetting->IsDecision()) _GameSetting->Mode = GameSetting::Mode_::Busy;
    events.WinEvents.Win.Raise(1.0f);
  } else {
    events.AdsEvents.ShowInstertitial.Raise("EnemyPlayerOut" + std::to_string(count) + "_" +
                                            std::to_string(word));
  }
  if (obj) obj->SetBlast(_Blast);
  IdleAnimation();
  events.Chapak_Follow.ResetPlayers.Raise();
  for (Character_Info* c : _list) c->_Character_Sound_Handler->CheckSound = false;
  StartCountdown();
}

void Chapak_Follow_Manager::Point(Character_Info* ci) {
  for (Character_Info* c : _list)
    if (c != ci) c->PlayPointAnimation();
}

void Chapak_Follow_Manager::IdleAnimation() {
  for (Character_Info* c : _list) c->PlayIdleAnimation();
}

void Chapak_Follow_Manager::AddScore(int val) {
  score += val;
  Static_Events::Of(Context()).GamePlay_UI.UpdateScoreUI.Raise(score);
}

void Chapak_Follow_Manager::Revive() {
  _GameSetting->Mode = GameSetting::Mode_::GamePlay;
  _TotalNumber = 0;
  _PreviousChapakCount = 0;
  StartCountdown();
}

void Chapak_Follow_Manager::StartCountdown() {
  lastSpeaker_ = nullptr;
  Static_Events::Of(Context()).GamePlay_UI.StartCouting.Raise([this](bool call) { NextPhase(call); }, true);
}

void Chapak_Follow_Manager::OnEnable() {
  auto& c = Static_Events::Of(Context()).Chapak_Follow;
  Subscribe(c.StartChapakGame, &Chapak_Follow_Manager::StartChapakGame);
  Subscribe(c.Decision, &Chapak_Follow_Manager::Progress);
  Subscribe(c.RemoveCharacter, &Chapak_Follow_Manager::RemoveCharacter);
  Subscribe(c.AllPointAnimation, &Chapak_Follow_Manager::Point);
  Subscribe(c.AllIdleAnimation, &Chapak_Follow_Manager::IdleAnimation);
  Subscribe(c.AddScore, &Chapak_Follow_Manager::AddScore);
  Subscribe(c.GetScore, &Chapak_Follow_Manager::GetScore);
  Subscribe(c.Get_OriginalList, &Chapak_Follow_Manager::Get_OriginalList);
  Subscribe(c.Revive, &Chapak_Follow_Manager::Revive);
  auto& e = Static_Events::Of(Context());
  Subscribe(e.WinEvents.Win, &Chapak_Follow_Manager::HideArrowOnWin);
  Subscribe(e.LoseEvents.Lose, &Chapak_Follow_Manager::HideArrowOnLose);
}

void Chapak_Follow_Manager::HideArrowOnWin(float) { HideArrow(); }

void Chapak_Follow_Manager::HideArrowOnLose(float, int, int) { HideArrow(); }

void Chapak_Follow_Manager::HideArrow() {
  if (_Arrow) _Arrow->SetActive(false);
}
