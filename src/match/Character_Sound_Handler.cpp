#include "match/Character_Sound_Handler.h"

#include <algorithm>

#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "match/Character_Asset.h"
#include "match/Character_Info.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"
#include "platform/Trace.h"

void Character_Sound_Handler::Speak(int OriginalChakpakCount, int ChakpakCount,
                                    int SubChapakCount, AfterComplete AfterCompleteFunc,
                                    float AfterCompleteTime) {
  assert(_CharacterInfo && _CharacterInfo->Get_CharacterData() && "a speaking seat is seated");
  Character_Asset* data = _CharacterInfo->Get_CharacterData();
  const bool player = _CharacterInfo->IsPlayer();

  _OriginalChakpakCount = ChakpakCount;
  _SubChapakCount = SubChapakCount;
  if (player) {
    fail = OriginalChakpakCount != ChakpakCount;
    if (!fail) Static_Events::Of(Context()).Chapak_Follow.AddScore.Raise(1);
  }
  _AfterCompleteFunc = std::move(AfterCompleteFunc);
  _AfterCompleteTime = AfterCompleteTime;

  int w = OriginalChakpakCount;
  if (secondTime && !player && Random::Value() >= _CharacterInfo->Get_Accuracy()) {
    fail = true;
    w = w + 1;
  } else {
    ++data->CorrectNumber;
  }
  Say(w, SubChapakCount);
  CheckSound = true;
  secondTime = true;
}

void Character_Sound_Handler::Say(int w, int count) {
  Character_Asset* data = _CharacterInfo->Get_CharacterData();
  const int word = w % 3;  // a failure after the Chapak word says the Machli word
  Character_Asset::Clip clip;
  switch (word) {
    case 0:
      clip = data->Stage1Voice(count);
      _CharacterInfo->PlayStage1Animation();
      break;
    case 1:
      clip = data->_Stage_2_Voice;
      _CharacterInfo->PlayStage2Animation();
      break;
    default:
      clip = Character_Asset::RandomClip(data->_Stage_3_Voice);
      _CharacterInfo->PlayStage3Animation();
      break;
  }
  if (_AudioSource) {
    _AudioSource->clip = clip;
    _AudioSource->Play();
  }
  const std::string text = WordText(word, count);
  _CharacterInfo->WriteDialogue(text);
  TraceSpeech(word, _OriginalChakpakCount, count, text);
}

std::string Character_Sound_Handler::WordText(int w, int count) {
  switch (w % 3) {
    case 0: return std::to_string(count) + "  Machli";
    case 1: return "  Pani  Mai  Gai";
    default: return "  Chapak";
  }
}

void Character_Sound_Handler::TraceSpeech(int w, int due, int count,
                                          const std::string& text) const {
  const CharacterList seats =
      Static_Events::Of(Context()).Chapak_Follow.Get_OriginalList.Ask().value_or(CharacterList{});
  const auto it = std::find(seats.begin(), seats.end(), _CharacterInfo);
  const int seat = it == seats.end() ? -1 : static_cast<int>(it - seats.begin());
  Trace::Write("speech", {{"seat", seat},
                          {"name", _CharacterInfo->ShownName()},
                          {"player", _CharacterInfo->IsPlayer()},
                          {"word", w},
                          {"due", due},
                          {"count", count},
                          {"text", text}});
}

void Character_Sound_Handler::Update() {
  if (!CheckSound || (_AudioSource && _AudioSource->IsPlaying())) return;
  auto& events = Static_Events::Of(Context());
  if (_CharacterInfo->IsPlayer()) {
    if (fail) {
      events.Chapak_Follow.AllPointAnimation.Raise(_CharacterInfo);
      if (_GameSetting) _GameSetting->Mode = GameSetting::Mode_::Busy;
      events.LoseEvents.Lose.Raise(3.0f, _SubChapakCount, _OriginalChakpakCount);
    }
    if (_AfterCompleteFunc) _AfterCompleteFunc(_AfterCompleteTime);
  } else if (fail) {
    events.Chapak_Follow.AllPointAnimation.Raise(_CharacterInfo);
    PlayFunc(1.0f);
  } else if (_AfterCompleteFunc) {
    _AfterCompleteFunc(_AfterCompleteTime);
  }
  _CharacterInfo->PlayIdleAnimation();
  CheckSound = false;
  _CharacterInfo->EnableDisableOutline(false);
}

void Character_Sound_Handler::ResetMe() {
  const bool online = _GameSetting && _GameSetting->IsMultiplayer;
  _CharacterInfo->Set_Accuracy(online ? 0.95f : 1.0f);
  secondTime = fail;
}

void Character_Sound_Handler::Revive() {
  fail = false;
  _CharacterInfo->PlayIdleAnimation();
}

void Character_Sound_Handler::PlayFunc(float time) {
  StopCor();
  _Cor = StartRoutine(RemoveAfter(time));
}

Routine Character_Sound_Handler::RemoveAfter(float time) {
  co_await Wait(time);
  Static_Events::Of(Context()).Chapak_Follow.RemoveCharacter.Raise(_CharacterInfo);
}

void Character_Sound_Handler::PlayOutVoice(float time) {
  if (!_CharacterInfo || !_CharacterInfo->Get_CharacterData() ||
      _CharacterInfo->Get_CharacterData()->OutVoices.empty()) {
    return;
  }
  StopOutVoice();
  OutVoiceCor = StartRoutine(OutVoiceAfter(time));
}

Routine Character_Sound_Handler::OutVoiceAfter(float time) {
  co_await Wait(time);
  if (!_AudioSource) co_return;
  _AudioSource->clip = Character_Asset::RandomClip(_CharacterInfo->Get_CharacterData()->OutVoices);
  _AudioSource->Play();
}

void Character_Sound_Handler::StopCor() { StopRoutine(_Cor); }
void Character_Sound_Handler::StopOutVoice() { StopRoutine(OutVoiceCor); }

void Character_Sound_Handler::OnEnable() {
  auto& chapak = Static_Events::Of(Context()).Chapak_Follow;
  Subscribe(chapak.ResetPlayers, &Character_Sound_Handler::ResetMe);
  Subscribe(chapak.Revive, &Character_Sound_Handler::Revive);
}

void Character_Sound_Handler::OnDisable() {
  StopOutVoice();
}
