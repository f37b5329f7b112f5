#pragma once
// AdOverlay: the full-screen ad as the player sees it. A persistent object whose canvas sits in
// front of every screen of the game, the SDK and the ads bridge; each frame it reads the two ad
// network stand-ins and, while one of them has a full-screen ad up, shows "<network> <format>",
// the placement the hub was asked for, the seconds left and a "Close" button. Rewarded formats
// also show "RewardNote" (the reward needs the whole video).
//
// Close is interactable at once for rewarded formats (pressing it before the countdown ends
// closes early, without the reward) and after kSkipSeconds for the others. When the countdown
// runs out the stand-in closes the ad by itself as watched to the end. The window draws it as
// part of the UI model; the simulator's bot presses Close like any other button.
//
// AppSetup creates one per run, before the first scene, with the run's stand-ins.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "services/AdsScenario.h"

class AdMobStandIn;
class Button;
class Canvas;
class MaxStandIn;
class Object;
class Text;

class AdOverlay : public Component {
public:
  // In front of the ads bridge's loading screen (1000) and every dialog.
  static constexpr int kSortingOrder = 5000;
  // Seconds before an interstitial or app-open ad may be closed.
  static constexpr double kSkipSeconds = 2;

  // Builds the overlay object (kept across scene loads) for the stand-ins, which must outlive it.
  static AdOverlay* Create(AdMobStandIn& admob, MaxStandIn& max);
  // The overlay of the run; nullptr when there is none.
  static AdOverlay* Current();

  // A full-screen ad is on screen.
  bool Showing() const { return shown_.has_value(); }
  // A network has a full-screen ad up or opening, asked of the stand-ins now (Showing follows
  // them at the overlay's next update).
  bool NetworkShowing() const { return Look().has_value(); }
  // Whole seconds left of the ad on screen (0 when none).
  int SecondsLeft() const { return secondsLeft_; }

  ~AdOverlay() override;

protected:
  void Update() override;

private:
  struct Shown {
    bool max;  // served by MAX, else AdMob
    AdKind kind;
    double since;  // real seconds since start-up when the overlay first saw it
  };

  void Build();
  std::optional<Shown> Look() const;
  void Refresh();
  void Close();

  AdMobStandIn* admob_ = nullptr;
  MaxStandIn* max_ = nullptr;
  std::optional<Shown> shown_;
  int secondsLeft_ = 0;

  Canvas* canvas_ = nullptr;
  Text* title_ = nullptr;
  Text* placement_ = nullptr;
  Text* countdown_ = nullptr;
  Object* rewardNote_ = nullptr;
  Button* close_ = nullptr;
};
