#pragma once
// GameKeys_Asset: the only access to the game's persistent progress. Every component reaches it
// through the shared game settings. It keeps no state: each getter reads the current engine's
// preference store when called and each setter writes it at once. Setters store the value
// unchanged; callers clamp.
#include <string>

#include "progression/save/Progression_Save_Data.h"

class GameKeys_Asset {
public:
  // The save-layout version rule, run each time the gameplay scene loads: a store without
  // stamp 2 is wiped completely (SDK keys included) and stamped; stamp 1 is added if missing;
  // the character with Id 1 is unlocked.
  void ResetData() const;

  bool HasKey_GameVersion(int index) const;
  void Set_GameVersion(int index, int val) const;

  void Set_LevelNumber(int val) const;
  int Get_LevelNumber() const;  // default 1

  bool ProgressSaveData_HasKey() const;
  void SetProgressSaveData(Progression_Save_Data LSD) const;
  // A missing record reads as the zero record; a damaged one too, with an error line.
  Progression_Save_Data GetProgressSaveData() const;

  void Set_Currency(int val) const;
  int Get_Currency() const;  // default 0

  void Set_CharacterLock(int Id, int val) const;
  int Get_CharacterLock(int Id) const;  // default 0 = locked

  void Set_CharacterSelected(int val) const;
  int Get_CharacterSelected() const;  // default 1

  void Set_HightestScore(int val) const;
  int Get_HightestScore() const;  // default 0

  void Set_Tutorial(int val) const;
  int Get_Tutorial() const;  // default 0

  void Set_HintCount(int val) const;
  // Default: the remote hint default count, asked at every read of a missing key, never stored.
  int Get_HintCount() const;

  void Set_HintTutorial(int val) const;
  int Get_HintTutorial() const;  // default 0

  void Set_GuideTutorial(int val) const;
  int Get_GuideTutorial() const;  // default 0

  // The player's mute choice (the window's M key), kept across restarts: 1 muted.
  void Set_SoundMuted(int val) const;
  int Get_SoundMuted() const;  // default 0

private:
  static std::string Indexed(const char* base, int index);
};
