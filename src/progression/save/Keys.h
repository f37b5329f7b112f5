#pragma once
// Keys: the fixed names of every preference key the game's progress is stored under.
// GameKeys_Asset is their only user. "GameVersion" and "CharacterLock" are bases: the stored key
// is the base followed by the decimal index or character Id ("CharacterLock12").
struct Keys {
  static constexpr const char* GameVersion = "GameVersion";
  static constexpr const char* Level = "Level";
  static constexpr const char* ProgressionSaveData = "ProgressionSaveData";
  static constexpr const char* Currency = "Currency";
  static constexpr const char* CharacterLock = "CharacterLock";
  static constexpr const char* CharacterSelected = "CharacterSelected";
  static constexpr const char* HightestScore = "HightestScore";
  static constexpr const char* Tutorial = "Tutorial";
  static constexpr const char* HintCount = "HintCount";
  static constexpr const char* HintTutorial = "HintTutorial";
  static constexpr const char* GuideTutorial = "GuideTutorial";
  static constexpr const char* SoundMuted = "SoundMuted";
};
