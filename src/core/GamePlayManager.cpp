#include "core/GamePlayManager.h"

#include "core/GameSetting.h"
#include "core/Static_Events.h"

void GamePlayManager::Awake() {
  if (_GameSetting) _GameSetting->ResetGame();
  Static_Events::Of(Context()).AdsEvents.ShowBanner.Raise();
}
