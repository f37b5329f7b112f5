/*
 * Runs the scene loader on a fresh engine with a stub "GamePlay" scene and watches when that scene
 * becomes active. A loader is created and configured first, and the engine is then stepped by
 * hand, so its delay, bar fill and wait for remote values all pass in simulated time. The start-up
 * variant also sets the frame rate and raises the master volume, while the other variant asks for
 * a banner instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "engine/Engine.h"
#include "platform/AudioListener.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Tweens.h"
#include "progression/flow/First_Scene.h"
#include "progression/flow/FlowTemplates.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "services/ApplicationStandIn.h"

namespace {

// A fresh engine with "GamePlay" registered, a stand-in application and the master volume put
// back afterwards.
struct LoaderRig {
  Engine engine;
  ApplicationStandIn app;
  float volumeBefore = AudioListener::Volume();

  LoaderRig() {
    engine.Context().application = &app;
    SceneManager::Register("GamePlay", [] { Object::Create("GamePlayRoot"); });
  }
  ~LoaderRig() {
    AudioListener::SetVolume(volumeBefore);
  }
};

// Records, for each banner request, the scene that was active when it was made.
struct BannerRequests {
  std::vector<std::string> activeScene;
  // The bus keeps a pointer to this object, so it is subscribed for exactly its lifetime and
  // cannot be copied. Create it after the rig, so that it unsubscribes while the engine still
  // exists.
  BannerRequests() { Static_Events::Get().AdsEvents.ShowBanner.Subscribe(this, &BannerRequests::ShowBanner); }
  ~BannerRequests() { Static_Events::Get().AdsEvents.ShowBanner.Unsubscribe(this, &BannerRequests::ShowBanner); }
  BannerRequests(const BannerRequests&) = delete;
  BannerRequests& operator=(const BannerRequests&) = delete;
  void ShowBanner() { activeScene.push_back(SceneManager::ActiveSceneName()); }
};

First_Scene* MakeLoader(bool firstScene, float delay, Image* bar) {
  // The fields are filled in after the component is added, which works because the loader acts on
  // them only at the next engine step. The bar may be null, as several tests here pass none.
  auto* loader = Object::Create("Loader")->AddComponent<First_Scene>();
  loader->FirstScene = firstScene;
  loader->Delay = delay;
  loader->_FillBar = bar;
  return loader;
}

TEST(First_Scene, DelayZeroLoadsInTheSameStepWithoutTouchingTheBar) {
  LoaderRig rig;
  // The bar survives the load so that it can be looked at afterwards.
  Object* barHolder = Object::Create("Bar");
  Object::DontDestroyOnLoad(barHolder);
  auto* bar = barHolder->AddComponent<Image>();
  // Neither empty nor full, so both a reset and a fill would show up as a change.
  bar->SetFillAmount(0.5f);
  MakeLoader(true, 0, bar);

  rig.engine.Step(0.01f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_EQ(bar->FillAmount(), 0.5f);
  EXPECT_EQ(Tweens::KillAll(barHolder), 0) << "no fill tween was started";
}

TEST(First_Scene, StartUpLoaderFillsTheBarOverItsDelayThenLoadsGamePlay) {
  LoaderRig rig;
  AudioListener::SetVolume(0.3f);
  Object* root = Instantiate(FlowTemplates::Loader(true, 2.0f));
  auto* fill = root->Find("Bar/Fill")->GetComponent<Image>();

  rig.engine.Step(0.01f);
  EXPECT_EQ(rig.app.TargetFrameRate(), 60);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.6f);
  // After these two steps about 1 of the 2 seconds has passed, which a linear fill shows as 0.5.
  rig.engine.Step(0.5f);
  rig.engine.Step(0.5f);
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f) << "linear fill";
  rig.engine.Step(0.5f);
  // This brings the time to about 1.96 seconds, just short of the delay, so the bar is nearly full
  // but the scene must not have changed. The 0.1 step below crosses the 2 seconds.
  rig.engine.Step(0.45f);
  EXPECT_NE(SceneManager::ActiveSceneName(), "GamePlay") << "not before the delay";
  EXPECT_GT(fill->FillAmount(), 0.95f);
  rig.engine.Step(0.1f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
}

// On a launch whose first-level tutorial is pending, the start-up loader waits for the game's
// remote values: it loads once they are in and its delay has passed, or at its limit without
// them, its bar filling over the limit and full at the load. Any other launch loads after its
// delay.
TEST(First_Scene, StartUpLoaderOfAPendingTutorialWaitsForTheRemoteValuesUpToItsLimit) {
  struct Case {
    const char* name;
    int storedTutorial;
    double valuesAt;  // game seconds after the loader starts; 0: in before it, < 0: never
    double loadedAt;
  };
  // Every case has a delay of 2 and a limit of 10. While the tutorial is pending, the load comes
  // at the later of the delay and the values' arrival: values at 1 still load at 2, values at 5
  // load at 5, and without values the limit of 10 applies. A finished tutorial ignores the values
  // and loads at 2.
  const Case cases[] = {
      {"values after the bar is full", 0, 5, 5},
      {"values before the bar is full", 0, 1, 2},
      {"values never come", 0, -1, 10},
      {"values in before the loader", 0, 0, 2},
      {"the tutorial is done", 1, 5, 2},
  };
  constexpr float kStep = 0.1f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoaderRig rig;
    GameKeys_Asset keys;
    GameSetting gs;
    gs._GameKeys = &keys;
    keys.Set_Tutorial(c.storedTutorial);
    Object* holder = Object::Create("Remote");
    // The remote values object and the bar must survive the load, as the test still uses the bar
    // afterwards.
    Object::DontDestroyOnLoad(holder);
    auto* remote = holder->AddComponent<ByteBrewRemoteConfig>();
    if (c.valuesAt == 0) remote->ValuesArrived.Completer()(true);
    Object* barHolder = Object::Create("Bar");
    Object::DontDestroyOnLoad(barHolder);
    auto* bar = barHolder->AddComponent<Image>();
    First_Scene* loader = MakeLoader(true, 2.0f, bar);
    loader->_GameSetting = &gs;
    loader->RemoteValuesWait = 10;

    double t = 0;
    // Stays at -1 in the cases that load before 5 seconds. It is checked only for the case where
    // the values never come.
    float fillAtFive = -1;
    // The bound of 15 lies beyond the limit of 10, so a loader that never loads ends the loop and
    // fails the time check instead of hanging.
    for (; t < 15 && SceneManager::ActiveSceneName() != "GamePlay"; t += kStep) {
      // Repeated additions of 0.1 do not land exactly on whole seconds, so a window of half a step
      // either side picks the one iteration nearest the moment.
      if (c.valuesAt > 0 && std::abs(t - c.valuesAt) < kStep / 2) remote->ValuesArrived.Completer()(true);
      if (std::abs(t - 5) < kStep / 2) fillAtFive = bar->FillAmount();
      rig.engine.Step(kStep);
    }
    EXPECT_NEAR(t, c.loadedAt, 2.5 * kStep);
    // With values at 5 the bar would be only half way to its limit of 10, so it has to be filled
    // up at the load.
    EXPECT_EQ(bar->FillAmount(), 1.0f);
    if (c.valuesAt < 0) {
      // Five of ten seconds gives 0.5. A bar that filled over the delay of 2 would already be at
      // 1.
      EXPECT_NEAR(fillAtFive, 0.5f, 0.02f) << "filling over the limit";
    }
  }
}

// Silence stays silent, 0.5 lands exactly on full, and 0.8 would double to 1.6 but is held at 1.
TEST(First_Scene, StartUpLoaderDoublesTheMasterVolumeUpToFull) {
  const struct {
    float before, after;
  } cases[] = {{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.8f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    LoaderRig rig;
    AudioListener::SetVolume(c.before);
    MakeLoader(true, 0, nullptr);
    rig.engine.Step(0.01f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), c.after);
  }
}

TEST(First_Scene, OtherLoadersRequestTheBannerBeforeLoadingAndLeaveFrameRateAndVolume) {
  LoaderRig rig;
  BannerRequests banners;
  AudioListener::SetVolume(0.3f);
  const int frameRate = rig.app.TargetFrameRate();
  MakeLoader(false, 0, nullptr);
  rig.engine.Step(0.01f);
  ASSERT_EQ(banners.activeScene.size(), 1u);
  EXPECT_NE(banners.activeScene[0], "GamePlay") << "the banner is asked for before the load";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_EQ(rig.app.TargetFrameRate(), frameRate);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
}

TEST(First_Scene, StartUpLoaderRequestsNoBanner) {
  LoaderRig rig;
  BannerRequests banners;
  MakeLoader(true, 0, nullptr);
  // With a delay of 0 this one step takes the loader through its load, so a banner request would
  // have been recorded by now.
  rig.engine.Step(0.01f);
  EXPECT_TRUE(banners.activeScene.empty());
}

}  // namespace
