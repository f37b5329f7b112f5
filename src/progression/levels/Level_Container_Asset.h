#pragma once
// Level_Container_Asset: the level table and the two table environments (single-player and
// online), plus the progression record stored when none exists. Filled from assets/ by
// GameContent; read by the level setup and the online match.
#include <vector>

#include "platform/Template.h"
#include "progression/levels/Level_Asset.h"
#include "progression/save/Progression_Save_Data.h"

class GameSetting;

class Level_Container_Asset {
public:
  Template MultiplayerEnvirnment;   // builds an environment root carrying Environment_Info
  Template LevelEnvironmentPrefab;  // the same, for single-player levels
  Progression_Save_Data Default_Progression_Save_Data;
  std::vector<Level_Asset> Levels;  // index 0 is level 1
  GameSetting* _GameSetting = nullptr;

  // The stored progression record; when none is stored, stores Default_Progression_Save_Data
  // first and returns it.
  Progression_Save_Data Get_Progression_Data() const;

  // The data of `levelNumber` (1-based): past the last level the last one is used again.
  const Level_Asset& LevelData(int levelNumber) const;
};
