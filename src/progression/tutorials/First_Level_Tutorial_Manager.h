#pragma once
// First_Level_Tutorial_Manager: guides a first-time player through the first two answers of the
// first match. The match decides once, when it starts (Chapak_Follow.StartChapakGame): guided if
// the remote tutorial switch is on and the stored tutorial flag is pending then; remote values
// that arrive later count from the next match. While guided, each of the player's turns
// (GamePlay_UI.ShowDecisionDialogue) leaves only the right word button pressable with the hand
// pointer on it; the second guided press reports the tutorial, stores the flag and gives the
// buttons back. One per gameplay scene; it binds EventTutorial to the HUD's word buttons itself
// when guidance starts.
#include <vector>

#include "core/Static_Events.h"
#include "platform/Math.h"
#include "progression/tutorials/Tutorial_Manager.h"

class Button;

class First_Level_Tutorial_Manager : public Tutorial_Manager {
public:
  Object* _TwoTimesText = nullptr;
  int count = 0;  // guided answers given
  static constexpr Vec2 _p{322, -25};  // the pointer's place relative to its button
  std::vector<Button*> buttons;  // the HUD's word buttons, in option order
  int c = 0;  // guided turns shown

  // Decides, at the scene's first match start, whether this match is guided.
  void ChapakGameStart(const CharacterList& list);
  void ShowDecisionDialogue(Vec3 index, int val);
  // Runs when the player presses a word button.
  void EventTutorial();
  // The player dismissed the pointer: the tutorial counts as done and the buttons are given back.
  void HandOff() override;

protected:
  void Start() override;
  void OnEnable() override;

private:
  void SetButtonsInteractable(bool interactable);

  bool decided_ = false;  // this scene's match has started and decided
};
