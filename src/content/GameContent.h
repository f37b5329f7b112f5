#pragma once
// GameContent: the game's content files (assets/*.json) read and checked once at start-up, and
// the data assets built from them. The program loads it before anything else; on a file with a
// missing or wrong field Load returns nothing and an error naming the file and the field, and
// the program stops without writing anything. Loading never throws.
//
// Files: levels.json (level table, default progression record), characters.json (characters),
// names.json (online display names), environments.json (tables and their seat layouts),
// sounds.json (interface sound clips), voices/manifest.json (every voice and sound file with its
// measured duration, written by tools/make-voices.sh; each file it names must be a regular file
// inside the content folder). Only regular files of at most MaxFileBytes are read.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Sound_Asset.h"
#include "platform/AudioClip.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/levels/Level_Asset.h"
#include "progression/levels/Level_Container_Asset.h"
#include "progression/save/Progression_Save_Data.h"

class GameSetting;

class GameContent {
public:
  static constexpr const char* DefaultDir = CHAPAK_ASSETS_DIR;
  static constexpr int OnlineTableSize = 5;
  static constexpr int MinNamesPerSex = 10;
  // Bounds of what a content file may hold: its size, and the length of one voice or sound.
  static constexpr std::size_t MaxFileBytes = 1 << 20;
  static constexpr double MaxSoundSeconds = 30;

  // What was wrong: the file (as opened), the field path inside it, and the problem.
  struct ContentError {
    std::string file;
    std::string field;
    std::string problem;
    // "<file>: <field> <problem>", e.g. "assets/levels.json: levels[3].MachliCount must be an
    // integer >= 1, got "x"".
    std::string Text() const;
  };

  struct Seat {
    Vec3 Position;
    Vec3 Rotation;  // Euler angles, degrees; a seated character faces the seat's forward
  };
  struct Environment {
    std::string Name;
    std::map<int, std::vector<Seat>> Layouts;  // by table size; a layout has that many seats
    bool HasLayout(int tableSize) const { return Layouts.count(tableSize) != 0; }
  };
  struct Sound {
    std::string Clip;
    double Duration = 0;
    std::string File;  // path of the sound file
  };
  struct VoiceLineSet {
    std::vector<Sound> Stage1;  // entry k: the count-and-Machli line for count k + 1
    Sound Stage2;
    std::vector<Sound> Stage3;
    std::vector<Sound> Out;
  };
  struct Character {
    int Id = 1;
    std::string Name;
    std::string Type;
    int Price = 0;
    bool Male = false;
    std::string Pose;   // picture name in the selection screen
    std::string Voice;  // prefix of the character's voice clip names
    VoiceLineSet Voices;
  };

  std::vector<Level_Asset> Levels;
  Progression_Save_Data DefaultProgression;
  std::vector<Character> Characters;  // index i has Id i+1
  std::vector<std::string> MaleNames;
  std::vector<std::string> FemaleNames;
  std::vector<Environment> Environments;
  std::string LevelEnvironment;        // name of the single-player table
  std::string MultiplayerEnvironment;  // name of the online table
  Sound ButtonSound, HintSound, WinSound, LoseSound, PlayerJoinSound, OpponentJoinSound;

  static std::optional<GameContent> Load(const std::string& dir, ContentError& error);
  static std::optional<GameContent> Load(const std::string& dir, std::string& error);

  const Environment& FindEnvironment(const std::string& name) const;

  // The data assets. Character templates are the match's seat template.
  Level_Container_Asset MakeLevelContainer(GameSetting* gs) const;
  Character_Container_Asset MakeCharacterContainer(GameSetting* gs) const;
  Sound_Asset MakeSoundAsset() const;
  static std::shared_ptr<AudioClip> MakeClip(const Sound& sound);
  // An environment root carrying Environment_Info, with one "Seats<n>" holder per layout and
  // its seats "Seat<k>" placed round the table.
  static Template EnvironmentTemplate(const Environment& environment, GameSetting* gs);
};
