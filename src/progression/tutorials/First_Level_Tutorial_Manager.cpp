#include "progression/tutorials/First_Level_Tutorial_Manager.h"

#include <cassert>
#include <string>

#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

void First_Level_Tutorial_Manager::OnEnable() {
  auto& events = Static_Events::Of(Context());
  Subscribe(events.GamePlay_UI.ShowDecisionDialogue, &First_Level_Tutorial_Manager::ShowDecisionDialogue);
  Subscribe(events.Chapak_Follow.StartChapakGame, &First_Level_Tutorial_Manager::ChapakGameStart);
}

// Replaces the base's first run: the pointer shows only once a match is guided.
void First_Level_Tutorial_Manager::Start() {
  assert(_GameSetting && _GameSetting->_GameKeys && _Hand && _TwoTimesText &&
         "the tutorial is wired to the game state, its pointer and its message");
}

void First_Level_Tutorial_Manager::ChapakGameStart(const CharacterList&) {
  if (decided_) return;
  decided_ = true;
  if (ByteBrewRemoteConfig::Value("Tutorial") != 1 || _GameSetting->_GameKeys->Get_Tutorial() > 0) return;
  buttons = Static_Events::Of(Context()).GamePlay_UI.Get_Stage_Buttons.Ask().value_or(std::vector<Button*>{});
  assert(!buttons.empty() && "the HUD answers Get_Stage_Buttons before the tutorial first runs");
  for (Button* button : buttons) button->AddListener(Guard([this] { EventTutorial(); }));
  _EnableTotorial = true;
  Tutorial_Manager::Start();
  Set_Hand(_p, buttons[0]->GetObject(), true, Vec3::One());
}

void First_Level_Tutorial_Manager::ShowDecisionDialogue(Vec3 index, int /*val*/) {
  if (!_EnableTotorial) return;
  SetButtonsInteractable(false);
  const int k = static_cast<int>(index.z);
  assert(k >= 0 && static_cast<std::size_t>(k) < buttons.size() && "the right word is one of the buttons");
  Button* right = buttons[static_cast<std::size_t>(k)];
  right->SetInteractable(true);
  Set_Hand(_p, right->GetObject(), true, Vec3::One());
  if (c > 0) _TwoTimesText->SetActive(true);
  ++c;
}

void First_Level_Tutorial_Manager::EventTutorial() {
  if (!_EnableTotorial) return;
  Static_Events::Of(Context()).AnalyticsEvents.TutorialComplete.Raise("Tutorial1", std::to_string(count));
  ++count;
  if (count == 1) return;
  _TwoTimesText->SetActive(false);
  _EnableTotorial = false;
  _GameSetting->_GameKeys->Set_Tutorial(1);
  SetButtonsInteractable(true);
  Set_Hand({0, 0}, buttons[0]->GetObject(), false, Vec3::Zero());
}

void First_Level_Tutorial_Manager::HandOff() {
  Tutorial_Manager::HandOff();
  if (!_EnableTotorial) return;
  _EnableTotorial = false;
  _TwoTimesText->SetActive(false);
  SetButtonsInteractable(true);
}

void First_Level_Tutorial_Manager::SetButtonsInteractable(bool interactable) {
  for (Button* button : buttons) button->SetInteractable(interactable);
}
