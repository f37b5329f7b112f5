#include <gtest/gtest.h>

#include "content/GameData.h"
#include "content/SplashScene.h"
#include "core/Static_Events.h"
#include "platform/SceneManager.h"
#include "support/ZentrovaTestFixture.h"

TEST_F(ZentrovaTest, SplashCreatesBothBridgesOnceOnTheSharedGameSettingAndKeepsThem) {
  GameSetting& setting = GameData::Get().Setting;
  setting.PlayDirectLevelMode = true;
  setting.OpenCharacterSelectionWithMultiplayer = true;
  SplashScene::Register();
  SceneManager::Register("Loader", [] {});
  auto& bus = Static_Events::Get();
  auto bridges = [&bus] {
    return std::make_pair(bus.AdsEvents.ShowInstertitial.SubscriberCount(), bus.AnalyticsEvents.RateUs.SubscriberCount());
  };

  SceneManager::LoadScene("Splash");
  EXPECT_EQ(bridges(), std::make_pair(std::size_t{1}, std::size_t{1}));
  EXPECT_FALSE(setting.PlayDirectLevelMode);
  EXPECT_FALSE(setting.OpenCharacterSelectionWithMultiplayer);

  SceneManager::LoadScene("Loader");
  setting.PlayDirectLevelMode = true;
  SceneManager::LoadScene("Splash");  // a second visit creates no second bridge
  EXPECT_EQ(bridges(), std::make_pair(std::size_t{1}, std::size_t{1}));
  EXPECT_TRUE(setting.PlayDirectLevelMode);
  setting.PlayDirectLevelMode = false;

  // The shared setting carries the save data the rate-us path reads.
  ASSERT_EQ(setting._GameKeys, &GameData::Get().Keys);
  Zentrova::Instance()->EnableLogs = true;
  bus.AnalyticsEvents.RateUs.Raise();
  EXPECT_TRUE(logs.Contains("Zentrova: Review System is"));
}
