#pragma once
// Win_Manager: the win screen. Claims WinEvents.Win unless another outcome owns the screen,
// reports the win and saves progress at the claim, and shows the screen, pays the score and asks
// for the "Win" interstitial after the delay. Left only by a scene load.
#include "match/Decision_Manager.h"

class Win_Manager : public Decision_Manager {
public:
  // WinEvents.Win: `time` is the delay before the screen appears.
  void MakeDecision(float time) override;
  Routine delayMakeDecision(float time) override;

protected:
  void OnEnable() override;
};
