/*
 * Ties one character to its page and to the saved coins and locks. Initialization must run first,
 * because the purchase methods read the price and Id from _Data. Buy checks and pays, then hands
 * over to MakeBuy, which can also be called alone to unlock without payment.
 */
#include "progression/selection/Player_Selection_Info.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GameSetting.h"
#include "match/Character_Asset.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "progression/save/GameKeys_Asset.h"

bool Player_Selection_Info::CanBuy() const {
  return _GameSetting->_GameKeys->Get_Currency() >= _Data->Price;
}

bool Player_Selection_Info::UnlockIt() const {
  return _GameSetting->_GameKeys->Get_CharacterLock(_Data->Id) == 0;
}

void Player_Selection_Info::Initialization(bool _lock_, Character_Asset* ch) {
  assert(ch && "a page shows a character");
  _Lock = _lock_;
  _Data = ch;
  GetObject()->SetName("Page" + std::to_string(ch->Id));
  if (_Image) {
    _Image->sprite = ch->CharacterPoseSprite;
    _Image->figure = ch->Look();
    _Image->SetNativeSize();
  }
  if (_PriceText) _PriceText->SetText(std::to_string(ch->Price));
  ShowLock();
}

bool Player_Selection_Info::Buy() {
  if (!CanBuy()) return false;
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  // CanBuy has ensured balance >= price, so 50 coins and a price of 15 leave 35. The 64-bit
  // subtraction and the clamp matter for a negative price, where the result could pass INT_MAX.
  const std::int64_t left = std::int64_t{keys.Get_Currency()} - _Data->Price;
  keys.Set_Currency(static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX)));
  MakeBuy();
  return true;
}

void Player_Selection_Info::MakeBuy() {
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  keys.Set_CharacterLock(_Data->Id, 1);
  keys.Set_CharacterSelected(_Data->Id);
  // _Lock is a copy made at creation, so it must be cleared along with the stored lock.
  _Lock = false;
  ShowLock();
}

void Player_Selection_Info::PlayRandomVoice(AudioSource* source) const {
  if (_Data) _Data->PlayRandomVoice(source);
}

void Player_Selection_Info::ShowLock() {
  if (_LockMark) _LockMark->SetActive(_Lock);
}
