#pragma once
// MatchTemplates: the scene content of a match, built in code. Each function returns a Template
// whose objects carry their components with every reference between them wired, so the gameplay
// scene is assembled from a few calls (see the object names below; Object::Find reaches them).
//
//   Hud(gs)             "MatchHud" canvas with GamePlay_UI_Manager:
//                         Panel/{Score, Currency, HightestScore/Value, Level, Round,
//                                Hint (button; Count, AdBadge), Pause (button)}
//                         Decision/{Slot1, Slot2, Center, Word0, Word1, Word2 (Word0/Caption)}
//                         Countdown/Digit
//   PausePanel(hud)     "PausePanel" canvas with Pause_Manager; Panel/{Title, Resume, Home},
//                         opened by the HUD's Pause button
//   WinScreen(gs, hud)  "WinScreen" with Win_Manager; Dialogue/{Sheet, Title, Currency, Double,
//                         Next}, the buttons in a centred row (Button_Row)
//   FailScreen(gs, hud) "FailScreen" with Lose_Manager; Dialogue/{Sheet, Title, Currency, Stats,
//                         Double, Revive, Retry}; rows from StatsRow(); the buttons in a row
//   RoundEngine(gs)     "RoundEngine" with Chapak_Follow_Manager and its Arrow (Marker) and Blast
//   CameraRig()         "MainCamera" with Camera and Camera_Manager
//   Seat(gs)            one seat: Character_Info + Character_Sound_Handler + AudioSource +
//                         Animator + Figure on the root; Body (Outline), ArrowAnchor,
//                         NameTag/Text (NameTag)
//
// Screens and the HUD go under no parent (each is its own canvas); outcome screens need the HUD
// object that Hud() built, for the panel and best-score holder they hide.
#include "platform/Template.h"

class GameSetting;
class Object;

class MatchTemplates {
public:
  static Template WordButton(int index, const char* caption);
  static Template Slot(const char* name);
  static Template Countdown();
  static Template HintControl();
  static Template Hud(GameSetting* gs);
  static Template PausePanel(Object* hud);
  static Template WinScreen(GameSetting* gs, Object* hud);
  static Template FailScreen(GameSetting* gs, Object* hud);
  static Template StatsRow();
  static Template Arrow();
  static Template Blast();
  static Template RoundEngine(GameSetting* gs);
  static Template CameraRig();
  static Template Seat(GameSetting* gs);

  // Picture names of the ranking rows.
  static constexpr const char* PlayerRowSprite = "stats_player";
  static constexpr const char* AiRowSprite = "stats_ai";
  // Above the match-making panel (30), below the guide (40) and every dialog of the SDK.
  static constexpr int PauseOrder = 35;
};
