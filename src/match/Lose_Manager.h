#pragma once
// Lose_Manager: the fail screen. Claims LoseEvents.Lose unless another outcome owns the screen,
// and after the delay shows the ranking of everybody seated, pays the score, reports the
// failure and asks for the "Lose" interstitial. Offers the revive (rewarded video) and the
// retry (reload of "GamePlay"). A later failure after a revive refills the same rows.
#include <vector>

#include "core/Static_Events.h"
#include "match/Decision_Manager.h"
#include "platform/Template.h"

class Stats_Info;

class Lose_Manager : public Decision_Manager {
public:
  Object* _ParentStats = nullptr;
  Template _StatsPrefab;  // builds one row carrying Stats_Info
  std::vector<Stats_Info*> _list;
  bool createdAll = false;
  int _total = 0;        // the count at which the player failed
  int _chapakCount = 0;  // the word index that was due then
  CharacterList s;       // the ranking, best first

  // LoseEvents.Lose.
  void Make_Decision(float time, int total, int chapakCount);
  void MakeDecision(float time) override;
  Routine delayMakeDecision(float time) override;

  // Bound to the revive button.
  void ReviveRewardedButton();
  // Reward of the revive video: back to the match.
  void Revive();
  // Bound to the retry button.
  void Retry();

  // Everybody in `original` ordered by right words, most first; on equal counts the one seated
  // later comes first.
  static CharacterList Rank(const CharacterList& original);

protected:
  void OnEnable() override;

private:
  // Vertical distance between two ranking rows; six rows fill the list's 400 units.
  static constexpr float kRowPitch = 66;

  void instan(int index, Character_Info* c);
};
