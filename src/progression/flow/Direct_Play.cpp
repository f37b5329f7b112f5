#include "progression/flow/Direct_Play.h"

#include <cassert>

#include "core/GameSetting.h"
#include "platform/Object.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/selection/Player_Selection_Manager.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

namespace {
bool FirstLevels(int level) { return level == 1 || level == 2; }
}  // namespace

void Direct_Play::Awake() {
  assert(_GameSetting && _GameSetting->_GameKeys && BlackImage && _Player && _DirectionalLight &&
         "Direct_Play is wired to the game state, its cover, the selection screen and the light");
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  const bool guidedStart = ByteBrewRemoteConfig::Value("Tutorial") == 1 && keys.Get_Tutorial() <= 0 &&
                           FirstLevels(keys.Get_LevelNumber());
  if (_GameSetting->PlayDirectLevelMode || guidedStart) BlackImage->SetActive(true);
}

void Direct_Play::Start() {
  if (_GameSetting->PlayDirectLevelMode) {
    _GameSetting->IsMultiplayer = false;
    _GameSetting->PlayDirectLevelMode = false;
    PlayDirectLevel();
    return;
  }
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  if (ByteBrewRemoteConfig::Value("Tutorial") != 1 || keys.Get_Tutorial() > 0) {
    // The switch is read again here; should it have changed since the cover went up, the menu
    // must not stay hidden behind it.
    BlackImage->SetActive(false);
    return;
  }
  if (ByteBrewRemoteConfig::Value("Mode") == 0) {
    BlackImage->SetActive(false);
    _Player->OpenPlayerSelection(true, false);
    _Player->PlayWithOutAdsButton();
    return;
  }
  if (FirstLevels(keys.Get_LevelNumber())) {
    BlackImage->SetActive(false);
    _Player->OpenPlayerSelection(false, false);
    _Player->PlayWithOutAdsButton();
  }
  LightUnlessOnline();
}

void Direct_Play::PlayDirectLevel() {
  BlackImage->SetActive(false);
  _Player->OpenPlayerSinglePlayerButton();
  _Player->PlayWithOutAdsButton();
  LightUnlessOnline();
}

void Direct_Play::LightUnlessOnline() {
  if (!_GameSetting->IsMultiplayer) _DirectionalLight->SetActive(true);
}
