#pragma once
// Level_Manager: turns the stored level number into a seated table and starts the match. It
// handles LevelManagerEvents.CreateLevel (raised by the character selection screen and the direct
// start of a level) and LevelManagerEvents.PlayBtn (raised by CreateLevel and by the online
// match), and offers NextBtn, which the win screen's next button is bound to.
#include "core/Static_Events.h"
#include "platform/Component.h"
#include "progression/levels/Level_Asset.h"

class Character_Container_Asset;
class GameSetting;
class Level_Container_Asset;

class Level_Manager : public Component {
public:
  static constexpr const char* GamePlaySceneName = "GamePlay";

  Character_Container_Asset* _Character_Container = nullptr;
  Level_Container_Asset* _Level_Container = nullptr;
  GameSetting* _GameSetting = nullptr;
  Level_Asset _LevelData;
  CharacterList list;  // seated by the last CreateLevel
  int _Level = 0;      // level number read when the match started

  // Reads the stored level (past the last level its data is used again), sets the round limit,
  // places the single-player table at the origin, seats it with the player among the characters
  // and starts the match through PlayBtn; resets the score and, in single player, shows
  // "Round 1/<limit>".
  virtual void CreateLevel();
  // Hands the seated list to the round engine and reports the start of the level or online match.
  void PlayBtn(const CharacterList& lis_);
  // The next match: asks for the next single-player level (or, online, the character selection
  // in online mode) across the reload, requests the "Next" interstitial and reloads "GamePlay".
  // This component is destroyed by the reload.
  void NextBtn();

protected:
  void OnEnable() override;
};
