#pragma once
// Player_Selection_Info: one page of the character selection screen, built from the page
// template by Player_Selection_Manager, which reads its lock state and calls Buy / MakeBuy when
// the player unlocks the page's character. Besides the pose picture the page shows the price and
// a lock mark (the screen itself names the character in the middle); the mark follows `_Lock`
// (set from the character's stored lock at creation), while CanBuy and UnlockIt read the save data.
#include "platform/Component.h"

class AudioSource;
class Character_Asset;
class GameSetting;
class Image;
class Object;
class Text;

class Player_Selection_Info : public Component {
public:
  Image* _Image = nullptr;
  bool _Lock = false;
  Character_Asset* _Data = nullptr;
  GameSetting* _GameSetting = nullptr;
  Text* _PriceText = nullptr;
  Object* _LockMark = nullptr;

  bool IsLock() const { return _Lock; }
  Character_Asset* Data() const { return _Data; }
  // The stored coin balance covers the price.
  bool CanBuy() const;
  // The character's stored lock key is still 0.
  bool UnlockIt() const;

  // Fills the page for `ch`: picture at its own size, name, price, lock mark. Also names the
  // page object "Page<Id>" so the page can be found by path.
  void Initialization(bool _lock_, Character_Asset* ch);
  // Pays the price (the balance never goes below 0) and unlocks; false, changing nothing, when
  // the balance is short.
  bool Buy();
  // Unlocks and selects the character in the save data and clears the lock mark.
  void MakeBuy();
  void PlayRandomVoice(AudioSource* source) const;

private:
  void ShowLock();
};
