/*
 * Maps typed getters and setters onto string keys of the current preference store. A getter
 * supplies the default for a missing key, so reading writes nothing back. Numbered values build
 * their key through Indexed, and the progression record travels as JSON text. ResetData works
 * through the same setters to bring the store to a known starting state.
 */
#include "progression/save/GameKeys_Asset.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progression/save/Keys.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

std::string GameKeys_Asset::Indexed(const char* base, int index) { return base + std::to_string(index); }

void GameKeys_Asset::ResetData() const {
  // The wipe comes first because it also removes stamp 1 and the character locks. A store holding
  // only stamp 1 loses it here, then gets stamp 2, stamp 1 and the lock of character 1 written in
  // turn.
  if (!HasKey_GameVersion(2)) {
    Prefs::Current().DeleteAll();
    Set_GameVersion(2, 1);
  }
  if (!HasKey_GameVersion(1)) Set_GameVersion(1, 1);
  // A missing lock key reads as 0, which means locked, so a wiped store would otherwise have no
  // usable character.
  Set_CharacterLock(1, 1);
}

bool GameKeys_Asset::HasKey_GameVersion(int index) const {
  return Prefs::Current().HasKey(Indexed(Keys::GameVersion, index));
}
void GameKeys_Asset::Set_GameVersion(int index, int val) const {
  Prefs::Current().SetInt(Indexed(Keys::GameVersion, index), val);
}

void GameKeys_Asset::Set_LevelNumber(int val) const { Prefs::Current().SetInt(Keys::Level, val); }
int GameKeys_Asset::Get_LevelNumber() const { return Prefs::Current().GetInt(Keys::Level, 1); }

bool GameKeys_Asset::ProgressSaveData_HasKey() const { return Prefs::Current().HasKey(Keys::ProgressionSaveData); }

void GameKeys_Asset::SetProgressSaveData(Progression_Save_Data LSD) const {
  Prefs::Current().SetString(Keys::ProgressionSaveData, JsonUtility::ToJson(LSD));
}

Progression_Save_Data GameKeys_Asset::GetProgressSaveData() const {
  Progression_Save_Data record;
  // A missing key is normal for a new store, so it returns before parsing and logs nothing.
  if (!ProgressSaveData_HasKey()) return record;
  std::string problem;
  if (!JsonUtility::FromJson(Prefs::Current().GetString(Keys::ProgressionSaveData), record, problem)) {
    Log::Error(std::string("GameKeys_Asset: the stored \"") + Keys::ProgressionSaveData +
               "\" could not be read: " + problem + "; members that could not be read are 0");
  }
  return record;
}

void GameKeys_Asset::Set_Currency(int val) const { Prefs::Current().SetInt(Keys::Currency, val); }
int GameKeys_Asset::Get_Currency() const { return Prefs::Current().GetInt(Keys::Currency, 0); }

void GameKeys_Asset::Set_CharacterLock(int Id, int val) const {
  Prefs::Current().SetInt(Indexed(Keys::CharacterLock, Id), val);
}
int GameKeys_Asset::Get_CharacterLock(int Id) const {
  return Prefs::Current().GetInt(Indexed(Keys::CharacterLock, Id), 0);
}

void GameKeys_Asset::Set_CharacterSelected(int val) const { Prefs::Current().SetInt(Keys::CharacterSelected, val); }
int GameKeys_Asset::Get_CharacterSelected() const { return Prefs::Current().GetInt(Keys::CharacterSelected, 1); }

void GameKeys_Asset::Set_HightestScore(int val) const { Prefs::Current().SetInt(Keys::HightestScore, val); }
int GameKeys_Asset::Get_HightestScore() const { return Prefs::Current().GetInt(Keys::HightestScore, 0); }

void GameKeys_Asset::Set_Tutorial(int val) const { Prefs::Current().SetInt(Keys::Tutorial, val); }
int GameKeys_Asset::Get_Tutorial() const { return Prefs::Current().GetInt(Keys::Tutorial, 0); }

// A negative count is stored as 0, so -1 becomes 0.
void GameKeys_Asset::Set_HintCount(int val) const { Prefs::Current().SetInt(Keys::HintCount, std::max(val, 0)); }

int GameKeys_Asset::Get_HintCount() const {
  // The remote default is asked for only when the store has no integer here, because asking
  // writes a line while the remote value is missing.
  Prefs& store = Prefs::Current();
  int stored = store.GetInt(Keys::HintCount, 0);
  // Two reads with different defaults tell a stored 0 from a missing key. A stored 5 returns at
  // the first test; a stored 0 reads 0 both times and returns 0; a missing key reads 0 and then 1,
  // so control goes on to the remote default. A stored -3 returns 0.
  if (stored != 0 || store.GetInt(Keys::HintCount, 1) == 0) return std::max(stored, 0);
  return std::max(ByteBrewRemoteConfig::Value("HintDefault"), 0);
}

void GameKeys_Asset::Set_HintTutorial(int val) const { Prefs::Current().SetInt(Keys::HintTutorial, val); }
int GameKeys_Asset::Get_HintTutorial() const { return Prefs::Current().GetInt(Keys::HintTutorial, 0); }

void GameKeys_Asset::Set_GuideTutorial(int val) const { Prefs::Current().SetInt(Keys::GuideTutorial, val); }
int GameKeys_Asset::Get_GuideTutorial() const { return Prefs::Current().GetInt(Keys::GuideTutorial, 0); }

void GameKeys_Asset::Set_SoundMuted(int val) const { Prefs::Current().SetInt(Keys::SoundMuted, val); }
int GameKeys_Asset::Get_SoundMuted() const { return Prefs::Current().GetInt(Keys::SoundMuted, 0); }
