#include "match/GamePlay_UI_Manager.h"

#include <algorithm>

#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

namespace {
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetText(Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
Object* ObjectOf(Button* b) { return b ? b->GetObject() : nullptr; }
}  // namespace

void GamePlay_UI_Manager::Start() {
  PlayerTurn(false);
  ShowCoins();
  SetText(_HightestScoreText, std::to_string(_GameSetting->_GameKeys->Get_HightestScore()));
}

void GamePlay_UI_Manager::ShowCoins() {
  SetText(_CurrencyText, std::to_string(_GameSetting->_GameKeys->Get_Currency()));
}

void GamePlay_UI_Manager::ChapakGameStart(const CharacterList&) {
  guidedMatch = ByteBrewRemoteConfig::Value("Tutorial") == 1 && _GameSetting->_GameKeys->Get_Tutorial() == 0;
  UpdateHintButton();
  ShowCoins();  // a purchase on the selection screen may have changed the balance
  if (_GameSetting->IsMultiplayer) {
    if (_RoundText) Show(_RoundText->GetObject(), false);
  } else {
    Show(_HightestScoreParent, false);
    if (_ScoreText) Show(_ScoreText->GetObject(), false);
  }
}

void GamePlay_UI_Manager::StartCouting(const std::function<void(bool)>& ac, bool value) {
  _StartAction = ac;
  _StartActionValue = value;
  _Count = 4;
  _StartCoutingBool = true;
  Show(_CountingParent, true);
}

void GamePlay_UI_Manager::Update() {
  if (!_StartCoutingBool) return;
  _Count -= Time::DeltaTime();
  // Capped at 3: a countdown that starts while game time stands still (under a full-screen ad)
  // shows 3 until time runs.
  SetText(_CountText, std::to_string(std::min(static_cast<int>(_Count), 3)));
  if (_Count <= 1) {
    Show(_CountingParent, false);
    _StartCoutingBool = false;
    if (_StartAction) {
      auto action = _StartAction;  // the callback may start another countdown
      action(_StartActionValue);
    }
  }
}

void GamePlay_UI_Manager::ShowDecisionDialogue(Vec3 index, int Number) {
  if (_HintParent) _HintParent->SetLocalScale(Vec3::One());
  PlayerTurn(true);
  correctOne = static_cast<int>(index.z);
  Show(_Dialogue, true);
  SetText(_Stage1_Button_Text, std::to_string(Number) + " Machli");
  for (Button* b : _Stage_Buttons) Show(ObjectOf(b), false);

  const auto buttonAt = [this](float i) -> Object* {
    const auto k = static_cast<std::size_t>(i);
    return k < _Stage_Buttons.size() ? ObjectOf(_Stage_Buttons[k]) : nullptr;
  };
  Object* a = buttonAt(index.x);
  if (static_cast<int>(index.y) == 1 && static_cast<int>(index.x) == 0 && Number == 1) {
    SetParentAndPosition(buttonAt(static_cast<float>(correctOne)), _CenterButton);
    if (_HintParent) _HintParent->SetLocalScale(Vec3::Zero());
    return;
  }
  Object* b = buttonAt(index.y);
  if (Random::Value() >= 0.5f) {
    SetParentAndPosition(a, _ButtonParent1);
    SetParentAndPosition(b, _ButtonParent2);
  } else {
    SetParentAndPosition(a, _ButtonParent2);
    SetParentAndPosition(b, _ButtonParent1);
  }
}

void GamePlay_UI_Manager::SetParentAndPosition(Object* Obj, Object* Parent) {
  if (!Obj) return;
  Obj->SetParent(Parent);
  Obj->SetLocalPosition(Vec3::Zero());
  if (auto* rect = Obj->GetComponent<RectTransform>()) rect->anchoredPosition = Vec2{};
  Obj->SetActive(true);
}

void GamePlay_UI_Manager::DecisionBtn(int index) {
  PlayerTurn(false);
  Static_Events::Of(Context()).Chapak_Follow.Decision.Raise(index);
  Show(_Dialogue, false);
}

void GamePlay_UI_Manager::UpdateScoreUI(int val) {
  SetText(_ScoreText, std::to_string(val));
  if (_GameSetting->IsMultiplayer) {
    if (_LevelText) Show(_LevelText->GetObject(), false);
    return;
  }
  if (level == -1) level = _GameSetting->_GameKeys->Get_LevelNumber();
  if (_LevelText) {
    Show(_LevelText->GetObject(), true);
    _LevelText->SetText("Level" + std::to_string(level));
  }
}

void GamePlay_UI_Manager::Set_RoundText(const std::string& _text) {
  if (!_RoundText) return;
  Show(_RoundText->GetObject(), true);
  _RoundText->SetText(_text);
}

void GamePlay_UI_Manager::Revive() {
  ShowCoins();  // the fail screen paid the score, perhaps doubled
  SetText(_HightestScoreText, std::to_string(_GameSetting->_GameKeys->Get_HightestScore()));
}

void GamePlay_UI_Manager::PlayerTurn(bool turn) {
  for (Button* b : _HintButton)
    if (b) b->SetInteractable(turn);
  UpdateHintButton();
}

void GamePlay_UI_Manager::UpdateHintButton() {
  // A guided match keeps the hint hidden to its end: the tutorial's second answer stores the
  // flag mid-match, and the control must not appear under the player's finger then.
  if (guidedMatch) {
    Show(_HintParent, false);
    return;
  }
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  const int n = keys.Get_HintCount();
  Show(_HintAdParent, n == 0);
  SetText(_HintCountText, n != 0 ? std::to_string(n) : std::string());
  Show(_HintParent, true);
}

void GamePlay_UI_Manager::HintButton() {
  if (_GameSetting->_GameKeys->Get_HintCount() != 0) {
    Hint();
    return;
  }
  auto& events = Static_Events::Of(Context());
  events.AdsEvents.ShowRewardedVideo.Raise("Hint", Guard([this] { HintReward(); }));
  events.AnalyticsEvents.Custom.Raise("Hint", "Hint");
}

void GamePlay_UI_Manager::HintReward() {
  _GameSetting->_GameKeys->Set_HintCount(ByteBrewRemoteConfig::Value("HintRewardedCount"));
  Hint();
}

void GamePlay_UI_Manager::Hint() {
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  const int n = keys.Get_HintCount();
  keys.Set_HintCount(std::max(n - 1, 0));
  for (Button* b : _Stage_Buttons) Show(ObjectOf(b), false);
  if (correctOne >= 0 && correctOne < static_cast<int>(_Stage_Buttons.size()))
    Show(ObjectOf(_Stage_Buttons[static_cast<std::size_t>(correctOne)]), true);
  if (_GameSetting->_SounData) _GameSetting->_SounData->PlayHintSound(_AudioSource);
  auto& analytics = Static_Events::Of(Context()).AnalyticsEvents;
  analytics.PureCustom.Raise("Custom", "Hint", "");
  analytics.PureCustom.Raise("Custom", "Hint_Number", std::to_string(n));
  PlayerTurn(false);
}

void GamePlay_UI_Manager::OnEnable() {
  auto& e = Static_Events::Of(Context());
  Subscribe(e.GamePlay_UI.ShowDecisionDialogue, &GamePlay_UI_Manager::ShowDecisionDialogue);
  Subscribe(e.GamePlay_UI.StartCouting, &GamePlay_UI_Manager::StartCouting);
  Subscribe(e.GamePlay_UI.UpdateScoreUI, &GamePlay_UI_Manager::UpdateScoreUI);
  Subscribe(e.GamePlay_UI.Get_Stage_Buttons, &GamePlay_UI_Manager::Get_Stage_Buttons);
  Subscribe(e.GamePlay_UI.Set_RoundText, &GamePlay_UI_Manager::Set_RoundText);
  Subscribe(e.Chapak_Follow.Revive, &GamePlay_UI_Manager::Revive);
  Subscribe(e.Chapak_Follow.StartChapakGame, &GamePlay_UI_Manager::ChapakGameStart);
}
