#pragma once
// Character_Asset: the data of one kind of character, shared by its seats, the selection screen
// and the match-making screen: its template, its recorded chant lines and exclamations, and a
// little per-run state (MyPlayer, _Name, CorrectNumber) that seating and the match write and
// that lives in memory only. Held in the character container of the level data.
#include <memory>
#include <string>
#include <vector>

#include "platform/FigureLook.h"
#include "platform/Template.h"

struct AudioClip;
class AudioSource;

class Character_Asset {
public:
  using Clip = std::shared_ptr<AudioClip>;

  int Id = 1;
  Template Prefab;                   // builds a seated character (with Character_Info)
  std::vector<Clip> _Stage_1_Voices; // entry k: the count-and-Machli line for count k + 1
  Clip _Stage_2_Voice;               // the Pani Mai Gai line
  std::vector<Clip> _Stage_3_Voice;  // variants of the Chapak line
  std::vector<Clip> OutVoices;       // exclamations when pointing at a character who failed
  bool MyPlayer = false;
  std::string _Name;
  std::string _OriginalName;
  int CorrectNumber = 0;
  bool _Male = false;
  std::string CharacterPoseSprite;  // the selection screen's key for the character's picture
  int Price = 1;
  std::string Type = "Beginner";

  // How the window draws the character: its own figure, long-haired unless male.
  FigureLook Look() const { return {Id, !_Male}; }

  // Plays one random line of the character on `AS`, without looping (the selection screen).
  void PlayRandomVoice(AudioSource* AS) const;

  // The recorded count-and-Machli line for `count` (1-based). A count beyond the recorded lines
  // (online matches have no phase limit) gets the last recorded line; none recorded: null.
  Clip Stage1Voice(int count) const;
  // A uniformly random entry of `clips`; null when there is none.
  static Clip RandomClip(const std::vector<Clip>& clips);
};
