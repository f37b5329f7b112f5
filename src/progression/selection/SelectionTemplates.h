#pragma once
// SelectionTemplates: the main menu and the character selection screen, built in code. Each
// function returns a Template; the gameplay scene builds MainMenu() first and hands its object
// to PlayerSelection(), which wires the menu's two mode buttons to the selection screen.
//
//   MainMenu(gs)        "MainMenu" canvas (order 1, a full-screen Background that blocks the
//                         screens behind it) with Main_Menu_Info: Title, Level, Currency (the
//                         stored level and coins), ModeButtons/{MultiplayerModeBtn,
//                         LevelModeBtn, Position1, Position2}, HowToPlayBtn, PrivacyBtn (with
//                         Privacy_Options_Button on the root: shown where privacy options are
//                         required). The mode buttons and the two
//                         slots share a parent and anchors, so a button placed at a slot's
//                         anchored position sits on it; the online button starts on Position1.
//   PlayerSelection(gs, cc, mainMenu, hud)
//                       "PlayerSelection" canvas (order -1, behind the menu) with
//                         Player_Selection_Manager and AudioSource: Background, Close, Currency,
//                         Snap (ScrollSnap; Snap/Content holds Page<Id> per character, a screen's
//                         width apart, so only the shown one is on the screen), Previous,
//                         Next (the scroll view's right button), Voice (Speaker), Name, Type,
//                         Select (Caption), Price (Caption, Buy), RV, Play (the manager's _NextButton),
//                         ScoreParent (shown in online mode).
//   Page(gs)            one page: Player_Selection_Info; Pose, Name, Lock/Price.
//
// `hud` is the object whose Canvas is the in-match HUD; PlayerSelection switches that Canvas off
// and play switches it on again. It may be null.
#include "platform/IconSprite.h"
#include "platform/Template.h"

class Character_Container_Asset;
class GameSetting;
class Object;

class SelectionTemplates {
public:
  static Template MainMenu(GameSetting* gs);
  static Template Page(GameSetting* gs);
  static Template PlayerSelection(GameSetting* gs, Character_Container_Asset* cc, Object* mainMenu,
                                  Object* hud);

  // Paths below the MainMenu object.
  static constexpr const char* MultiplayerModeBtnPath = "ModeButtons/MultiplayerModeBtn";
  static constexpr const char* LevelModeBtnPath = "ModeButtons/LevelModeBtn";
  static constexpr const char* Position1Path = "ModeButtons/Position1";
  static constexpr const char* Position2Path = "ModeButtons/Position2";

  static constexpr int MainMenuOrder = 1;

  // Picture names used by the screen.
  static constexpr const char* PriceEnableSprite = "price_enable";
  static constexpr const char* PriceDisableSprite = "price_disable";
  static constexpr const char* LockSprite = IconSprite::Padlock;
};
