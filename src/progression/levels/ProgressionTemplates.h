#pragma once
// ProgressionTemplates: the scene content of the level setup and the simulated online match,
// built in code. Each function returns a Template whose components have their references wired.
//
//   LevelManager(gs, cc, lc, winScreen)  "LevelManager" with Level_Manager; binds the win
//                                         screen's Dialogue/Next button to NextBtn
//   MatchMaking(gs, cc, lc, join sounds)  "MatchMaking" canvas with Multiplayer_Connect_Manager:
//                                         Panel (hidden; blocks presses behind it)/{Title, Time,
//                                         Rows}; rows from JoinRow()
//   JoinRow(join sounds)                  "Row" with Multiplayer_Stats_Info and AudioSource:
//                                         {Number, Picture, Name}
//
// The data assets and the game settings must outlive the scene. The menu's mode buttons are not
// part of these templates: set _MultiplayerModeBtn, _LevelModeBtn, _Position1 and _Position2 on
// the Multiplayer_Connect_Manager inside the same scene build, before it wakes.
#include <memory>

#include "platform/AudioClip.h"
#include "platform/Template.h"

class Character_Container_Asset;
class GameSetting;
class Level_Container_Asset;
class Object;

class ProgressionTemplates {
public:
  using Clip = std::shared_ptr<AudioClip>;

  static Template LevelManager(GameSetting* gs, Character_Container_Asset* cc,
                               Level_Container_Asset* lc, Object* winScreen);
  static Template JoinRow(Clip playerSound, Clip opponentSound);
  static Template MatchMaking(GameSetting* gs, Character_Container_Asset* cc,
                              Level_Container_Asset* lc, Clip playerSound, Clip opponentSound);

  // Picture names of the join rows.
  static constexpr const char* PlayerJoinSprite = "join_player";
  static constexpr const char* OpponentJoinSprite = "join_opponent";
};
