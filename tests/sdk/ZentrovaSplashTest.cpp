#include "content/SplashScene.h"
#include "platform/SceneManager.h"
#include "sdk/ByteBrewRemoteConfig.h"
#include "sdk/GooglePlayReviewManager.h"
#include "sdk/ZentrovaTestFixture.h"

TEST_F(ZentrovaTest, SplashCreatesTheSdkOnceAndLeavesForTheLoaderAfterTheTimeLimit) {
  SplashScene::Register();
  SceneManager::Register("Loader", [] {});
  SceneManager::LoadScene("Splash");
  Zentrova* hub = Zentrova::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->GetValuesFromFirebase);
  hub->GetValuesFromFirebase = false;  // keep the first run's time limit: no remote value replaces it
  EXPECT_TRUE(hub->GetObject()->IsPersistent());
  EXPECT_EQ(hub->SplashSceneName, "Splash");
  EXPECT_EQ(hub->MainMenuSceneName, "Loader");
  ASSERT_NE(hub->NoInternetDialog, nullptr);
  EXPECT_FALSE(hub->NoInternetDialog->ActiveSelf());
  EXPECT_NE(GooglePlayReviewManager::Instance(), nullptr);
  EXPECT_NE(ByteBrewRemoteConfig::instance, nullptr);

  Frames(9, 1.0f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
  Frames(2, 1.0f);  // maxWaitToShowOpenAd is 10 s after the first run
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Loader");
  EXPECT_EQ(hub->currentActiveSceneName, "Loader");
  EXPECT_EQ(Zentrova::Instance(), hub);

  SceneManager::LoadScene("Splash");  // a second visit builds no second SDK
  EXPECT_EQ(Zentrova::Instance(), hub);
  EXPECT_FALSE(logs.Contains("A second Zentrova hub"));
}
