#include "core/GameSetting.h"

#include "progression/save/GameKeys_Asset.h"

void GameSetting::ResetGame() {
  TotalCountLimit = 0;
  IsMultiplayer = false;
  Mode = Mode_::GamePlay;
  if (_GameKeys) _GameKeys->ResetData();
}
