#pragma once
// Decision_Manager: what the two outcome screens (Win_Manager, Lose_Manager) share: the screen
// and the HUD it hides, paying the match score out as coins, and doubling the coins for a
// rewarded video. A claimed outcome shows its screen after a delay (delayMakeDecision, kept in
// _Cor).
#include <string>

#include "platform/Component.h"

class AudioSource;
class GameSetting;
class Object;
class Text;

class Decision_Manager : public Component {
public:
  Object* _GamePlayDialogue = nullptr;
  Object* _Dialogue = nullptr;
  GameSetting* _GameSetting = nullptr;
  Text* _CurrencyText = nullptr;
  Object* HightestScoreParent = nullptr;
  int _Currency = 0;
  RoutineHandle _Cor;
  std::string _DialogueName;  // builds this screen's placement and analytics names
  Object* _DoubleCurrencyButton = nullptr;
  AudioSource* _AudioSource = nullptr;

  virtual void StopDecision();
  // Shows the screen `time` game seconds from now (replacing a pending appearance).
  virtual void MakeDecision(float time);
  virtual Routine delayMakeDecision(float time);
  // Coin balance += the match score; shown here and stored.
  virtual void GiveCurrency();

  // Bound to the double-the-coins button.
  void DoubleCurrencyRewardButton();
  // Reward of that video: the whole balance shown here is doubled and stored.
  void DoubleItReward();

protected:
  int MatchScore() const;
  void ShowCurrency();
  // Restarts the interstitial pacing after a rewarded video.
  static void MarkRewardedShown();
};
