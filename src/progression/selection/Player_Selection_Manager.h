#pragma once
// Player_Selection_Manager: the character selection screen of the gameplay scene. It builds one
// page per character under the scroll view, refreshes the name, type, price and buttons for the
// page shown, buys a character with coins or unlocks it for a rewarded video, stores the
// selection, and starts a single-player level or an online match depending on the mode it was
// opened in. The main menu's mode buttons and the scene flow (Direct_Play) open it; it reaches
// the level, the online match, the ads and the analytics over the bus.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

class AudioSource;
class Button;
class Canvas;
class Character_Container_Asset;
class GameSetting;
class Image;
class Object;
class Player_Selection_Info;
class ScrollSnap;
class Text;

class Player_Selection_Manager : public Component {
public:
  Template _Prefab;  // builds one page; its root carries Player_Selection_Info
  Character_Container_Asset* _Character_Container = nullptr;
  // The three screen layers are shown and hidden by enabling their Canvas, so the components on
  // them (the HUD's bus subscriptions, this screen's sounds) keep running while hidden.
  Canvas* _MainMenuCanvas = nullptr;
  Canvas* _PlayerSelectionDialogue = nullptr;
  Canvas* _GamePlayCanvas = nullptr;
  ScrollSnap* _Snap = nullptr;
  Button* _RightBtn = nullptr;
  Object* _Parent = nullptr;
  Button* _SelectButton = nullptr;
  Text* _SelectButtonText = nullptr;
  Button* _PriceButton = nullptr;
  Text* _PriceButtonText = nullptr;
  Image* _PriceButtonImage = nullptr;
  std::string _PriceEnableSprite;
  std::string _PriceDisableSprite;
  Button* _RVButton = nullptr;
  Button* _NextButton = nullptr;
  GameSetting* _GameSetting = nullptr;
  Object* _ScoreParent = nullptr;
  Text* _NameText = nullptr;
  Text* _TypeText = nullptr;
  Text* _CurrencyText = nullptr;
  AudioSource* _AudioSource = nullptr;

  int totalUnlock = 0;
  Player_Selection_Info* _Current_Player = nullptr;
  std::vector<Player_Selection_Info*> list;
  RoutineHandle DoItCor;
  bool PurchasedThroughCoin = false;

  // Drawing orders of this screen when opened and when sent behind the menu.
  static constexpr int FrontOrder = 3;
  static constexpr int BehindOrder = -1;

  // Bound to the controls.
  void OpenPlayerMultiplayerButton();
  void OpenPlayerSinglePlayerButton();
  void PlayBtn();
  void PlayWithOutAdsButton();
  void BuyBtn();
  void RVBtn();
  void SelectBtn();
  void PageChange();
  void Close();
  void CloseButton();
  void PlayRandomVoice();

  // Brings this screen in front of the menu in the given mode. With ads it also plays the button
  // sound, reports the opening and asks for the opening interstitial.
  void OpenPlayerSelection(bool multiplayer, bool WithAds);

  // Refreshes the labels and buttons for the page at `index`.
  void Update_(int index);
  void UpdateCurrency();
  // Unlock bookkeeping after a coin purchase or a granted rewarded video.
  void Purchased();
  // After `time` seconds presses the scroll view's right button until the selected character
  // is shown (replacing a pending scroll).
  void DoIt(float time);

  // The stored selected Id, or 1 (with an error line) when the store holds an Id that is not
  // one of the characters.
  int SelectedId();

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

private:
  int CountUnlocked() const;
  void StartPlay();
  void PlayButtonSound() const;
  Routine ScrollToSelected(float time);

  bool firstScrollPending_ = true;
  bool badSelectionLogged_ = false;
};
