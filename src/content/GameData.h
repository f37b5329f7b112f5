#pragma once
// GameData: the game's data assets that live for the whole run — the one GameSetting, the
// save-data access GameKeys_Asset and the interface sound table Sound_Asset — already wired
// together (the setting's `_GameKeys` and `_SounData` point at the other two). The splash scene
// hands the setting to the two bridges; the gameplay scene's assembler hands it to every
// component that holds a `_GameSetting` and fills `Sounds` from the loaded content. Each run
// has its own, made on its first use in the run (its RunContext owns it), so a run starts with
// the setting as a fresh process has it.
#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "progression/save/GameKeys_Asset.h"

class RunContext;

class GameData {
public:
  // The assets of the current run.
  static GameData& Get();
  // The assets of `run`.
  static GameData& Of(RunContext& run);

  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  GameSetting Setting;
  GameKeys_Asset Keys;
  Sound_Asset Sounds;

private:
  friend class RunContext;
  GameData();
};
