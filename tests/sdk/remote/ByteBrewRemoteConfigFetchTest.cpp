/*
 * Follows ByteBrew's values from a JSON file into the config and the hub. A test writes the file,
 * creates the hub and config, steps a frame, initialises ByteBrew and runs the engine past the
 * eight-second mark; later reports are triggered by hand. The listener count shows whether the
 * config is still registered.
 */
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/remote/ByteBrewRemoteConfigFetch.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "support/FirebaseTestFixture.h"

class ByteBrewFetchTest : public FirebaseTest {
protected:
  // Writes to the same path on each call, replacing the text, so a second call changes what the
  // next report delivers.
  void ServeByteBrew(const std::string& text) {
    std::string path = (dir / "bytebrew.json").string();
    std::ofstream(path) << text;
    byteBrew.script().remoteConfigPath = path;
  }
};

TEST_F(ByteBrewFetchTest, ValuesArrive8SecondsAfterInitialisationAndLaterReportsResetMissingKeys) {
  ServeByteBrew(R"({"Mode": 1, "HintDefault": "7", "AdDelayInterstitial": "25", "CrossPromoGameLink": "market://x"})");
  Zentrova* hub = MakeHub();
  auto* config = MakeManager<ByteBrewRemoteConfig>();
  Frames(1);
  Zentrova_ByteBrew::Instance().initByteBrew();
  // Just short of eight seconds; the further 0.5 brings the total to 8.4 and past the mark.
  engine.Run(7.9);
  EXPECT_FALSE(config->Mode.has_value());
  EXPECT_FALSE(config->ValuesArrived.Arrived());

  engine.Run(0.5);
  EXPECT_TRUE(config->ValuesArrived.Arrived());
  EXPECT_EQ(config->GetMode(), 1);
  EXPECT_EQ(config->GetHintDefaultCount(), 7);
  EXPECT_EQ(*config->Tutorial, "0");
  EXPECT_EQ(hub->adTimerInter, 25);
  EXPECT_EQ(config->_GameImageClickLink, "market://x");
  EXPECT_EQ(config->_GameImageLink, ByteBrewRemoteConfig::BuiltInImageLink);

  ServeByteBrew(R"({"AdDelayInterstitial": "soon"})");
  byteBrew.ReportRemoteConfigs();
  Frames(3);
  EXPECT_EQ(config->GetMode(), 0);
  EXPECT_EQ(hub->adTimerInter, 10);  // the getter's fallback for a non-number
  EXPECT_EQ(config->_GameImageClickLink, ByteBrewRemoteConfig::BuiltInStoreLink);
}

TEST_F(ByteBrewFetchTest, UnreadableFileLeavesEveryKeyAtItsDefault) {
  ServeByteBrew("{not json");
  MakeHub();
  auto* config = MakeManager<ByteBrewRemoteConfig>();
  Frames(1);
  Zentrova_ByteBrew::Instance().initByteBrew();
  engine.Run(9);
  EXPECT_EQ(*config->HintRewardedCount, "3");
  EXPECT_TRUE(logs.Contains("ByteBrew remote configs could not be loaded"));
}

// The config keeps its registration for ByteBrew's updates: a second registration replaces the
// first, and the config's going leaves ByteBrew no listener to call.
TEST_F(ByteBrewFetchTest, ADestroyedConfigLeavesByteBrewNoListener) {
  ServeByteBrew(R"({"Mode": 1})");
  MakeHub();
  auto* config = MakeManager<ByteBrewRemoteConfig>();
  Frames(1);
  Zentrova_ByteBrew::Instance().initByteBrew();
  engine.Run(9);
  ASSERT_TRUE(config->ValuesArrived.Arrived());
  EXPECT_EQ(byteBrew.RemoteConfigListeners(), 1u);
  // Registers again on the same config; the count must stay at one.
  ByteBrewRemoteConfigFetch::GetValues(*config);
  EXPECT_EQ(byteBrew.RemoteConfigListeners(), 1u);

  Object::Destroy(config->GetObject());
  Frames(1);
  EXPECT_EQ(byteBrew.RemoteConfigListeners(), 0u);
  byteBrew.ReportRemoteConfigs();
  Frames(3);  // a report with no one to hear it
}
