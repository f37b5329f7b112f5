#pragma once
// Multiplayer_Stats_Info: one join row of the match-making panel ("<name> has joined", the
// player's "You have joined"). Created
// from its template by Multiplayer_Connect_Manager, which fills it with Initialization.
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Component.h"

class AudioSource;
class Character_Asset;
class Image;
class Text;

class Multiplayer_Stats_Info : public Component {
public:
  Text* _NumberText = nullptr;
  Text* _NameText = nullptr;
  Image* _Image = nullptr;
  Image* _Figure = nullptr;  // the character's figure, drawn over _Image
  std::string _PlayerSprite;
  std::string _OpponentSprite;
  AudioSource* _AudioSource = nullptr;
  std::shared_ptr<AudioClip> _PlayerSound;
  std::shared_ptr<AudioClip> _OpponentSound;
  std::string _name;
  std::string _sprite;

  // Shows seat `number` and the character's display name ("You" for the player's row) followed
  // by " has joined", with the player's or an opponent's picture, and plays the join sound once.
  void Initialization(const Character_Asset* _characterData, int number, bool player);
};
