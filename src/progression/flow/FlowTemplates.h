#pragma once
// FlowTemplates: the scene content of the start-up flow and the tutorials, built in code. Each
// function returns a Template whose objects carry their components with every reference wired
// (Object::Find reaches the names below).
//
//   Loader(...)            "Loader" canvas with First_Scene: Title (the game's name), Table (a
//                            picture of the table), Bar/Fill (the filling bar); given the
//                            game state, the start-up loader waits for the remote values while
//                            the first-level tutorial is pending (kRemoteValuesWait)
//   TutorialHand(gs)       "Tutorial" canvas with First_Level_Tutorial_Manager: Hand (the pointer,
//                            hidden; it moves onto the HUD's word buttons), TwoTimesText (hidden)
//   GuidePages(gs, n, s)   "Guide" canvas with Guide_Manager, hidden: Pages/Page0..n-1,
//                            TapToContinue, Info (Guide_Info_Panel; its button plays `s`)
//   HowToPlay(gs)          "HowToPlay" canvas with How_To_Play_Card: Card/{Title, Line1..3, Chant
//                            (the words of phase 2 as tiles), Close ("Got it")}, hidden
//   BlackCover()           "BlackImage": a front canvas with a full-screen black picture, hidden
//   DirectPlay(gs, p, l)   "DirectPlay" with Direct_Play: BlackImage, and DirectionalLight when
//                            no light is given
#include <memory>
#include <string>

#include "platform/IconSprite.h"
#include "platform/Template.h"

class AudioClip;
class GameSetting;
class Object;
class Player_Selection_Manager;

class FlowTemplates {
public:
  static constexpr float kLoaderDelay = 2.0f;  // seconds the start-up bar takes to fill
  // Seconds from its start that the start-up loader waits at most for the game's remote values
  // while the first-level tutorial is pending: ByteBrew is asked for them 8 s after it starts,
  // which is about when the loader starts on a first launch.
  static constexpr float kRemoteValuesWait = 10.0f;
  static constexpr const char* kGamePlayScene = "GamePlay";

  static Template Loader(bool firstScene = true, float delay = kLoaderDelay,
                         std::string sceneName = kGamePlayScene, GameSetting* gs = nullptr);
  static Template TutorialHand(GameSetting* gs);
  static Template GuidePages(GameSetting* gs, int pageCount, std::shared_ptr<AudioClip> infoSound);
  static Template HowToPlay(GameSetting* gs);
  static Template BlackCover();
  // `player` is the scene's character selection screen; `light` the scene's main light (nullptr:
  // one is made, switched off, under the DirectPlay object).
  static Template DirectPlay(GameSetting* gs, Player_Selection_Manager* player, Object* light = nullptr);

  // In front of the guide (40) and the match's pause panel; behind every dialog of the SDK.
  static constexpr int HowToPlayOrder = 45;

  // Picture names.
  static constexpr const char* HandSprite = IconSprite::Hand;
  static constexpr const char* GuidePageSprite = "guide_page";
};
