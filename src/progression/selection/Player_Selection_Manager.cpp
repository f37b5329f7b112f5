/*
 * Keeps one page per character and redraws the labels and buttons from the save data whenever the
 * page in front changes. Awake builds the pages; after that a scroll reaches PageChange, and
 * Update_ moves _Current_Player, the page that the select, buy and voice actions work on. Coin and
 * video unlocks both end in Purchased, which selects the character and redraws. The mode is
 * written to the shared game settings when the screen opens and read back by StartPlay.
 */
#include "progression/selection/Player_Selection_Manager.h"

#include <cassert>

#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "core/Static_Events.h"
#include "match/Character_Asset.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ScrollSnap.h"
#include "platform/Text.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/selection/Player_Selection_Info.h"
#include "sdk/hub/Zentrova.h"

namespace {
// These helpers accept null, so callers can pass a control that is not wired without testing it
// first.
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
void Show(Button* b, bool shown) {
  if (b) b->GetObject()->SetActive(shown);
}
void Show(Canvas* c, bool shown) {
  if (c) c->SetEnabled(shown);
}
void SetInteractable(Button* b, bool interactable) {
  if (b) b->SetInteractable(interactable);
}
void SetText(Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

void Player_Selection_Manager::Awake() {
  assert(_GameSetting && _GameSetting->_GameKeys && _Character_Container && _Prefab &&
         "the selection screen is wired by its template");
  totalUnlock = CountUnlocked();
  const std::vector<Character_Asset*> characters = _Character_Container->Characters();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    Object* page = Instantiate(_Prefab, _Parent);
    auto* info = page->GetComponent<Player_Selection_Info>();
    assert(info && "the page template carries Player_Selection_Info");
    // Each page's mark comes from its own character's stored lock: characters need not be
    // unlocked in container order.
    info->Initialization(_GameSetting->_GameKeys->Get_CharacterLock(characters[i]->Id) == 0, characters[i]);
    page->SetLocalPosition({0, 0, 0});
    page->SetLocalEulerAngles({0, 0, 0});
    page->SetLocalScale({1, 1, 1});
    // The order of `list` is the page order, and Update_ indexes it with the scroll view's page
    // number.
    list.push_back(info);
  }
  // Sets _Current_Player before any page change arrives. The container must hold at least one
  // character, or the assert in Update_ fires.
  Update_(0);
  UpdateCurrency();
}

void Player_Selection_Manager::OnEnable() {
  // The first scroll is started here rather than in Awake: a routine needs an active component.
  if (firstScrollPending_) {
    // Cleared so that enabling the component again does not scroll again: the number of presses is
    // counted from the first page.
    firstScrollPending_ = false;
    DoIt(1);
  }
}

void Player_Selection_Manager::Start() {
  if (!_GameSetting->OpenCharacterSelectionWithMultiplayer) return;
  _GameSetting->IsMultiplayer = true;
  // The request is used up here, so a later Start does not open the screen by itself again.
  _GameSetting->OpenCharacterSelectionWithMultiplayer = false;
  OpenPlayerSelection(true, true);
}

void Player_Selection_Manager::OnDisable() { StopRoutine(DoItCor); }

int Player_Selection_Manager::CountUnlocked() const {
  int unlocked = 0;
  for (const Character_Asset* ch : _Character_Container->Characters())
    if (_GameSetting->_GameKeys->Get_CharacterLock(ch->Id) != 0) ++unlocked;
  return unlocked;
}

int Player_Selection_Manager::SelectedId() {
  const int id = _GameSetting->_GameKeys->Get_CharacterSelected();
  const int count = static_cast<int>(_Character_Container->_CharactersPrefab.size());
  // Ids run from 1 to the number of characters: with 10 of them, 0 and 11 both fall through to 1.
  // The flag below limits the error to one line per component, since Update_ asks for the Id on
  // every redraw.
  if (id >= 1 && id <= count) return id;
  if (!badSelectionLogged_) {
    badSelectionLogged_ = true;
    Log::Error("The stored selected character " + std::to_string(id) +
               " is not one of the " + std::to_string(count) +
               " characters; the first character is shown as selected.");
  }
  return 1;
}

void Player_Selection_Manager::DoIt(float time) {
  // Stops the pending scroll first; two running together would add up their presses.
  StopRoutine(DoItCor);
  DoItCor = StartRoutine(ScrollToSelected(time));
}

Routine Player_Selection_Manager::ScrollToSelected(float time) {
  co_await Wait(time);
  // Read after the wait, so a selection made meanwhile counts. Id 4 gives three presses, from page
  // 0 to page 3, and Id 1 gives none.
  const int presses = SelectedId() - 1;
  for (int i = 0; i < presses && _RightBtn; ++i) _RightBtn->Click();
}

void Player_Selection_Manager::Update_(int index) {
  assert(index >= 0 && index < static_cast<int>(list.size()) && "a page of the scroll view");
  Show(_RVButton, false);
  _Current_Player = list[static_cast<std::size_t>(index)];
  const Character_Asset& ch = *_Current_Player->Data();
  SetText(_NameText, ch._OriginalName);
  SetText(_TypeText, ch.Type);

  // Starts from the state of an unlocked page; the locked and selected cases below then change
  // what differs.
  SetInteractable(_SelectButton, true);
  SetInteractable(_NextButton, true);
  Show(_SelectButton, true);
  Show(_RVButton, false);
  Show(_PriceButton, false);

  // On a locked page exactly one way to unlock is offered. With a price of 15, a balance of 20
  // shows the price button and a balance of 10 shows the video button; Select is hidden and Next
  // is disabled in both cases.
  if (_Current_Player->UnlockIt()) {
    const bool canBuy = _Current_Player->CanBuy();
    Show(_PriceButton, canBuy);
    Show(_RVButton, !canBuy);
    SetText(_PriceButtonText, std::to_string(ch.Price));
    Show(_SelectButton, false);
    if (_PriceButtonImage) {
      _PriceButtonImage->sprite = canBuy ? _PriceEnableSprite : _PriceDisableSprite;
      _PriceButtonImage->SetNativeSize();
    }
    SetInteractable(_NextButton, false);
  } else {
    SetInteractable(_SelectButton, true);
    SetInteractable(_NextButton, true);
    SetText(_SelectButtonText, "Select");
  }

  // Runs last because it overrides the state set above. Page index 2 stands for Id 3, so the
  // characters' Ids must run from 1 in page order for the right page to read "Selected".
  if (SelectedId() == index + 1) {
    SetInteractable(_SelectButton, false);
    SetInteractable(_NextButton, true);
    SetText(_SelectButtonText, "Selected");
  }
}

void Player_Selection_Manager::PageChange() { Update_(_Snap->CurrentPage()); }

void Player_Selection_Manager::UpdateCurrency() {
  SetText(_CurrencyText, std::to_string(_GameSetting->_GameKeys->Get_Currency()));
}

void Player_Selection_Manager::SelectBtn() {
  // Expects an unlocked character: Update_ hides the button on a locked page, and Purchased is
  // reached with the unlock already stored or stores it first. The redraw that follows reads the
  // new Id back, which turns the caption to "Selected".
  _GameSetting->_GameKeys->Set_CharacterSelected(_Current_Player->Data()->Id);
  PageChange();
  PlayButtonSound();
}

void Player_Selection_Manager::BuyBtn() {
  if (_Current_Player->Buy()) {
    // Buy has already paid and unlocked, so the flag keeps Purchased from calling MakeBuy again
    // and picks the coin event for analytics.
    PurchasedThroughCoin = true;
    Purchased();
  }
  PlayButtonSound();
}

void Player_Selection_Manager::RVBtn() {
  PurchasedThroughCoin = false;
  // The reward may arrive after the scene that asked for it is gone.
  Static_Events::Of(Context()).AdsEvents.ShowRewardedVideo.Raise("CharacterPurchased", Guard([this] { Purchased(); }));
  PlayButtonSound();
}

void Player_Selection_Manager::Purchased() {
  if (!PurchasedThroughCoin) {
    _Current_Player->MakeBuy();
    // Interstitial pacing counts from this rewarded video.
    if (Zentrova* hub = Zentrova::Instance()) hub->lastAdShownTime = Clock::Utc();
  }
  // The unlock must be in the save data by now, because SelectBtn redraws the page from it and
  // would otherwise show the character as locked.
  SelectBtn();
  // Counted afresh from the save data rather than incremented, so unlocking a character twice
  // cannot raise it twice.
  totalUnlock = CountUnlocked();
  UpdateCurrency();
  PageChange();
  const std::string id = std::to_string(_Current_Player->Data()->Id);
  auto& analytics = Static_Events::Of(Context()).AnalyticsEvents;
  if (PurchasedThroughCoin)
    analytics.CoinPurchase.Raise("Character", id);
  else
    analytics.RVPurchase.Raise("Character", id);
}

void Player_Selection_Manager::OpenPlayerSelection(bool multiplayer, bool WithAds) {
  _GameSetting->IsMultiplayer = multiplayer;
  // Opening changes the drawing order instead of enabling the canvas: the screen goes from -1 to 3
  // while the menu's canvas is switched off. Close reverses both.
  _PlayerSelectionDialogue->sortingOrder = FrontOrder;
  Show(_MainMenuCanvas, false);
  if (WithAds) {
    PlayButtonSound();
    auto& events = Static_Events::Of(Context());
    events.AnalyticsEvents.PureCustom.Raise("Custom", "OpenPS",
                                            multiplayer ? "Multiplayer" : "Level");
    events.AdsEvents.ShowInstertitial.Raise(multiplayer ? "Multiplayer_OpenPlayerSelection"
                                                        : "Single_OpenPlayerSelection");
  }
  Show(_ScoreParent, multiplayer);
}

void Player_Selection_Manager::OpenPlayerMultiplayerButton() { OpenPlayerSelection(true, true); }

void Player_Selection_Manager::OpenPlayerSinglePlayerButton() { OpenPlayerSelection(false, true); }

void Player_Selection_Manager::StartPlay() {
  auto& events = Static_Events::Of(Context());
  // Uses the mode stored by OpenPlayerSelection, so that has to be set before play starts. The
  // event is raised only when something subscribes to it.
  if (_GameSetting->IsMultiplayer) {
    if (events.Multiplayer_Connect.ConnectIt.SubscriberCount() > 0)
      events.Multiplayer_Connect.ConnectIt.Raise();
  } else if (events.LevelManagerEvents.CreateLevel.SubscriberCount() > 0) {
    events.LevelManagerEvents.CreateLevel.Raise();
  }
}

void Player_Selection_Manager::PlayBtn() {
  StartPlay();
  Static_Events::Of(Context()).AdsEvents.ShowInstertitial.Raise(
      _GameSetting->IsMultiplayer ? "MultiPlayerPlayBtn" : "SinglePlayerPlayBtn");
  Show(_GamePlayCanvas, true);
  Show(_PlayerSelectionDialogue, false);
  PlayButtonSound();
}

// Takes the same steps as PlayBtn but leaves out the interstitial request and the button sound.
void Player_Selection_Manager::PlayWithOutAdsButton() {
  StartPlay();
  Show(_GamePlayCanvas, true);
  Show(_PlayerSelectionDialogue, false);
}

void Player_Selection_Manager::Close() {
  _PlayerSelectionDialogue->sortingOrder = BehindOrder;
  Show(_MainMenuCanvas, true);
  PlayButtonSound();
}

void Player_Selection_Manager::CloseButton() {
  Close();
  Static_Events::Of(Context()).AdsEvents.ShowInstertitial.Raise("BackBtn");
}

void Player_Selection_Manager::PlayRandomVoice() {
  // Presses are ignored while the source is playing, so voice lines do not pile up.
  if (_Current_Player && _AudioSource && !_AudioSource->IsPlaying())
    _Current_Player->PlayRandomVoice(_AudioSource);
}

void Player_Selection_Manager::PlayButtonSound() const {
  if (_GameSetting->_SounData) _GameSetting->_SounData->PlayButtonSound(_AudioSource);
}
