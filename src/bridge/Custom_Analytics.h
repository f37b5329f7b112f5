#pragma once
// Custom_Analytics: the game's analytics bridge. One component, created once by the splash
// scene and kept across every scene load. It hears the AnalyticsEvents channels of the bus and
// sends each as one ByteBrew event (straight to ByteBrew) followed by one Firebase event
// (through FirebaseManager, marked as already sent to ByteBrew); RateUs instead asks the
// Zentrova hub for the rate-us dialog with the stored level. When created it clears the two
// one-shot start-up flags of the shared game state. Game code reaches it only through the bus.
#include <string>

#include "platform/Component.h"

class GameSetting;

class Custom_Analytics : public Component {
public:
  GameSetting* _GameSetting = nullptr;

  // Level progression: ByteBrew "Levels" / level, Firebase "Start_", "Win_", "Fail_" + level.
  void StartLog(int val);
  void WinLog(int val);
  void FailLog(int val);
  // Custom ByteBrew events with one parameter; the Firebase name joins the texts.
  void CutomLog(const std::string& _message, const std::string& _RewardedPlacement);
  void InstertialPlacementLog(const std::string& Placement);
  void Multiplayer_CustomLog(const std::string& title, const std::string& Placement);
  void CoinPurchase(const std::string& title, const std::string& message);
  void RVPurchase(const std::string& title, const std::string& message);
  void PureCustom(const std::string& title1, const std::string& title2, const std::string& message);
  // A completed ByteBrew progression val1 / val2; Firebase val1 + val2.
  void TutorialComplete(const std::string& val1, const std::string& val2);
  // Asks the hub to show the rate-us dialog for the stored level number; sends no event.
  void RateUs();

protected:
  void Awake() override;
  void OnEnable() override;
};
