#include "match/Stats_Info.h"

#include "match/Character_Asset.h"
#include "platform/Image.h"
#include "platform/Text.h"

void Stats_Info::Initialize(bool _lock, int Number, const std::string& _name, int amount) {
  if (_Image) {
    _Image->sprite = _lock ? _Player : _AI;
    _Image->SetNativeSize();
  }
  if (_NameText) _NameText->SetText(_lock ? "You" : _name);
  if (_NumberText) _NumberText->SetText(std::to_string(Number));
  if (_AmountText) _AmountText->SetText(std::to_string(amount));
}

void Stats_Info::ShowFigure(const Character_Asset& character) {
  if (!_Figure) return;
  _Figure->sprite = character.CharacterPoseSprite;
  _Figure->figure = character.Look();
}
