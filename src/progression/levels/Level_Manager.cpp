/*
 * Runs a single-player match from setup to the request for the next one. CreateLevel seats the
 * table and raises PlayBtn, which comes back through the subscription made in OnEnable to the
 * PlayBtn method; the online match enters at that same event. NextBtn leaves its choice in the
 * game settings, since the scene reload destroys this component.
 */
#include "progression/levels/Level_Manager.h"

#include <cassert>
#include <string>

#include "core/GameSetting.h"
#include "platform/SceneManager.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/levels/Environment_Info.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/levels/Level_Container_Asset.h"
#include "progression/levels/Table_Setup.h"

void Level_Manager::CreateLevel() {
  assert(_Character_Container && _Level_Container && _GameSetting && _GameSetting->_GameKeys &&
         "Level_Manager is not wired");
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  _Character_Container->RandomizeNames();
  _LevelData = _Level_Container->LevelData(keys.Get_LevelNumber());
  // The limit is written before PlayBtn is raised, so whoever handles the start finds this level's
  // value.
  _GameSetting->TotalCountLimit = _LevelData.MachliCount;

  Environment_Info* environment =
      Table_Setup::PlaceEnvironment(_Level_Container->LevelEnvironmentPrefab);
  // Seating looks for the player mark, so it has to be set before CreateCharacters runs.
  Table_Setup::MarkSelectedCharacter(*_Character_Container, keys.Get_CharacterSelected());
  list = environment->CreateCharacters(_LevelData.PlayerCount, *_Character_Container);

  auto& events = Static_Events::Of(Context());
  events.LevelManagerEvents.PlayBtn.Raise(list);
  events.GamePlay_UI.UpdateScoreUI.Raise(0);
  if (!_GameSetting->IsMultiplayer)
    events.GamePlay_UI.Set_RoundText.Raise("Round 1/" +
                                           std::to_string(_GameSetting->TotalCountLimit));
}

void Level_Manager::PlayBtn(const CharacterList& lis_) {
  assert(_GameSetting && _GameSetting->_GameKeys && "Level_Manager is not wired");
  // Read from the store again rather than taken from CreateLevel, because an online start arrives
  // here without that call.
  _Level = _GameSetting->_GameKeys->Get_LevelNumber();
  auto& events = Static_Events::Of(Context());
  events.Chapak_Follow.StartChapakGame.Raise(lis_);
  if (_GameSetting->IsMultiplayer)
    events.AnalyticsEvents.Multiplayer_CustomLog.Raise("Start", "");
  else
    events.AnalyticsEvents.Start.Raise(_Level);
}

void Level_Manager::NextBtn() {
  assert(_GameSetting && "Level_Manager is not wired");
  if (_GameSetting->IsMultiplayer)
    _GameSetting->OpenCharacterSelectionWithMultiplayer = true;
  else
    _GameSetting->PlayDirectLevelMode = true;
  Static_Events::Of(Context()).AdsEvents.ShowInstertitial.Raise("Next");
  SceneManager::LoadScene(GamePlaySceneName);
}

void Level_Manager::OnEnable() {
  auto& events = Static_Events::Of(Context()).LevelManagerEvents;
  Subscribe(events.PlayBtn, &Level_Manager::PlayBtn);
  Subscribe(events.CreateLevel, &Level_Manager::CreateLevel);
}
