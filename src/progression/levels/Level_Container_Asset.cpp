/*
 * Answers reads of the progression record and of level data, so that callers get a usable value on
 * a first run or for an out-of-range level.
 */
#include "progression/levels/Level_Container_Asset.h"

#include <algorithm>
#include <cassert>

#include "core/GameSetting.h"
#include "progression/save/GameKeys_Asset.h"

Progression_Save_Data Level_Container_Asset::Get_Progression_Data() const {
  assert(_GameSetting && _GameSetting->_GameKeys && "Level_Container_Asset needs the game keys");
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  if (keys.ProgressSaveData_HasKey()) return keys.GetProgressSaveData();
  keys.SetProgressSaveData(Default_Progression_Save_Data);
  return Default_Progression_Save_Data;
}

const Level_Asset& Level_Container_Asset::LevelData(int levelNumber) const {
  assert(!Levels.empty() && "the level table is empty");
  const int last = static_cast<int>(Levels.size()) - 1;
  // With 10 levels, number 12 clamps to index 9 and number 0 to index 0.
  return Levels[static_cast<std::size_t>(std::clamp(levelNumber - 1, 0, last))];
}
