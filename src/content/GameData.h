#pragma once
// GameData: the game's data assets that live for the whole process — the one GameSetting, the
// save-data access GameKeys_Asset and the interface sound table Sound_Asset — already wired
// together (the setting's `_GameKeys` and `_SounData` point at the other two). The splash scene
// hands the setting to the two bridges; the gameplay scene's assembler hands it to every
// component that holds a `_GameSetting` and fills `Sounds` from the loaded content.
#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "progression/GameKeys_Asset.h"

class GameData {
public:
  // The assets of the process, made on first use.
  static GameData& Get();

  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  GameSetting Setting;
  GameKeys_Asset Keys;
  Sound_Asset Sounds;

private:
  GameData();
};
