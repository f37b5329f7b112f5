#pragma once
// SplashScene: the first scene of the app, "Splash". Its builder creates, once per run, the SDK's
// long-lived objects (the hub with its settings and dialogs, the trackers, the review manager,
// the game's remote values) on objects that survive scene loads. The component itself stands in
// for the app-open manager's time limit while no app-open manager exists: after the hub's
// `maxWaitToShowOpenAd` seconds of game time in the splash scene it loads the hub's
// `MainMenuSceneName`.
#include "platform/Component.h"
#include "platform/Routine.h"

class SplashScene : public Component {
public:
  static constexpr const char* kName = "Splash";
  static constexpr const char* kLoaderScene = "Loader";

  // Registers the "Splash" builder with the scene manager.
  static void Register();

protected:
  void Start() override;

private:
  static void Build();
  Routine LeaveAfterTimeLimit();
};
