#pragma once
// AdOverlay: the full-screen ad as the player sees it. A persistent object whose canvas sits in
// front of every screen of the game, the SDK and the ads bridge; each frame it reads what the two
// ad network stand-ins have on screen (their AdOnScreen lists) and, while one of them has a
// full-screen ad up, shows "<network> <format>", the placement the ad was shown for, the seconds
// the network gives it before it closes by itself and a "Close" button, interactable when the
// network lets the ad be closed. Rewarded formats also show "RewardNote" (the reward needs the
// whole video). Pressing Close asks the network to close the ad: early, without the reward,
// while seconds were left, else as watched to the end.
//
// The window draws it as part of the UI model and reads OnScreen for the banners; the
// simulator's bot presses Close like any other button. AppSetup creates one per run, before the
// first scene, with the run's stand-ins; it is the run context's `adOverlay` while it lives.
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "services/AdOnScreen.h"

class AdMobStandIn;
class Button;
class Canvas;
class MaxStandIn;
class Object;
class RunContext;
class Text;

class AdOverlay : public Component {
public:
  // In front of the ads bridge's loading screen (1000) and every dialog.
  static constexpr int kSortingOrder = 5000;

  // Builds the overlay object (kept across scene loads) for the stand-ins, which must outlive it,
  // and makes it the current run context's overlay.
  static AdOverlay* Create(AdMobStandIn& admob, MaxStandIn& max);

  // What the two networks have on screen now, AdMob's first (see AdOnScreen).
  std::vector<AdOnScreen> OnScreen() const;
  // A full-screen ad is on screen (the overlay's canvas is up; it follows the networks at the
  // overlay's update).
  bool Showing() const { return shown_.has_value(); }
  // A network has a full-screen ad up or opening, asked of the stand-ins now.
  bool NetworkShowing() const {
    AdOnScreen ad;
    return FullScreenAd(ad);
  }
  // Whole seconds left of the ad on screen, as the countdown shows them (0 when none).
  int SecondsLeft() const { return secondsLeft_; }

  ~AdOverlay() override;

protected:
  void Update() override;

private:
  void Build();
  // Puts the first full-screen ad of OnScreen's list in `ad`; false when there is none.
  bool FullScreenAd(AdOnScreen& ad) const;
  void Refresh();
  void Close();

  AdMobStandIn* admob_ = nullptr;
  MaxStandIn* max_ = nullptr;
  RunContext* context_ = nullptr;
  std::optional<AdOnScreen> shown_;
  AdOnScreen now_;  // what the networks show at this update, kept to reuse its strings
  int secondsLeft_ = 0;

  Canvas* canvas_ = nullptr;
  Text* title_ = nullptr;
  Text* placement_ = nullptr;
  Text* countdown_ = nullptr;
  Object* rewardNote_ = nullptr;
  Button* close_ = nullptr;
};
