/*
 * Fills a join row in one call, with the `player` flag choosing between two sets of sprite, sound
 * and wording; the figure and the sound are optional and are skipped when absent.
 */
#include "progression/online/Multiplayer_Stats_Info.h"

#include <cassert>

#include "match/Character_Asset.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Text.h"

void Multiplayer_Stats_Info::Initialization(const Character_Asset* _characterData, int number, bool player) {
  assert(_characterData && _NumberText && _NameText && _Image && "the join row is not wired");
  _NumberText->SetText(std::to_string(number));
  _name = _characterData->_Name;
  std::shared_ptr<AudioClip> sound;
  if (player) {
    // Replaces the character's name, so the verb below switches to "have" as well.
    _name = "You";
    _sprite = _PlayerSprite;
    sound = _PlayerSound;
  } else {
    _sprite = _OpponentSprite;
    sound = _OpponentSound;
  }
  _NameText->SetText(_name + (player ? " have joined" : " has joined"));
  _Image->sprite = _sprite;
  // Follows the sprite assignment because the size is taken from the sprite.
  _Image->SetNativeSize();
  if (_Figure) {
    _Figure->sprite = _characterData->CharacterPoseSprite;
    _Figure->figure = _characterData->Look();
  }
  if (_AudioSource && sound) _AudioSource->PlayOneShot(sound);
}
