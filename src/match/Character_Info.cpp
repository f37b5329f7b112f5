#include "match/Character_Info.h"

#include <algorithm>

#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "match/Character_Asset.h"
#include "match/Character_Sound_Handler.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Figure.h"
#include "platform/NameTag.h"
#include "platform/Object.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Text.h"

void Character_Info::Initialize(bool Player, Character_Asset* CharacterData, float Accuracy) {
  assert(CharacterData && "a seat needs its character data");
  _CharacterData = CharacterData;
  _Player = Player;
  _CharacterData->CorrectNumber = 0;
  _Accuracy = (_GameSetting && _GameSetting->IsMultiplayer) ? Accuracy : 1.0f;
  if (_Figure) _Figure->look = _CharacterData->Look();
  if (_NameTag) _NameTag->highlighted = _Player;
  ShowOnTag(_Player ? "You" : _CharacterData->_Name, false);
  cam = Static_Events::Of(Context()).CameraEvents.GetCamera.Ask().value_or(nullptr);
}

void Character_Info::ReduceAccuracy() {
  if (_GameSetting && _GameSetting->IsMultiplayer) _Accuracy = std::max(_Accuracy - 0.05f, 0.5f);
}

void Character_Info::EnableDisableOutline(bool value) {
  for (Outline* outline : _Outlines)
    if (outline) outline->SetEnabled(value);
}

void Character_Info::SetArrow(Object* obj) {
  if (!obj) return;
  obj->SetParent(ArowPosition ? ArowPosition : GetObject());
  obj->SetLocalPosition(Vec3::Zero());
  obj->SetLocalRotation(Quat::Identity());
  obj->SetLocalScale(Vec3::One());
  obj->SetActive(true);
  obj->SetParent(nullptr, true);
  obj->SetRotation(Quat::Euler(rot_));
}

void Character_Info::SetBlast(ParticleSystem* blast) {
  if (blast) {
    Object* effect = blast->GetObject();
    effect->SetParent(GetObject());
    effect->SetLocalPosition(blastposition);
    effect->SetParent(nullptr, true);
    effect->SetActive(true);
  }
  GetObject()->SetActive(false);
  if (blast) blast->Play();
}

void Character_Info::PlayIdleAnimation() { SetMode(0); }
void Character_Info::PlayStage1Animation() { SetMode(1); }
void Character_Info::PlayStage2Animation() { SetMode(2); }
void Character_Info::PlayStage3Animation() { SetMode(3); }

void Character_Info::PlayPointAnimation() {
  SetMode(4);
  if (_Character_Sound_Handler) _Character_Sound_Handler->PlayOutVoice(Random::Range(0.1f, 1.0f));
}

void Character_Info::WriteDialogue(const std::string& message) {
  lastDialogue_ = message;
  keepingDialogue_ = false;
  ShowOnTag(message, true);
  StopRoutine(WriteDialogueCor);
  WriteDialogueCor = StartRoutine(RestoreName());
}

void Character_Info::KeepDialogue() {
  if (lastDialogue_.empty()) return;
  StopRoutine(WriteDialogueCor);
  keepingDialogue_ = true;
  ShowOnTag(lastDialogue_, true);
}

void Character_Info::PlayerChose(int) {
  if (!keepingDialogue_) return;
  keepingDialogue_ = false;
  RefreshNameTag();
}

void Character_Info::OnEnable() {
  Subscribe(Static_Events::Of(Context()).Chapak_Follow.Decision, &Character_Info::PlayerChose);
}

void Character_Info::RefreshNameTag() { ShowOnTag(ShownName(), false); }

std::string Character_Info::ShownName() const {
  if (!_CharacterData) return _Player ? "You" : "";
  return _CharacterData->MyPlayer ? "You" : _CharacterData->_Name;
}

Routine Character_Info::RestoreName() {
  co_await Wait(1.0);
  ShowOnTag(ShownName(), false);
}

void Character_Info::Update() {
  if (cam && _TextParent) _TextParent->LookAt(cam->GetObject()->Position());
}

void Character_Info::SetMode(int mode) {
  if (_Animator) _Animator->SetInteger(Figure::kPose, mode);
}

void Character_Info::ShowOnTag(const std::string& text, bool message) {
  if (_Text) _Text->SetText(text);
  // A message that reads as the name is shown as the name.
  if (_NameTag) _NameTag->speaking = message && text != ShownName();
}
