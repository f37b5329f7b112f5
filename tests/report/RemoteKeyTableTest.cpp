// RemoteKeyTable: the keys and their defaults come from the SDK's and the game's own tables, a
// value is refused exactly when a reader of its key would fall back from it, and two values are
// one when every reader reads them alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/SplashScene.h"
#include "platform/SceneManager.h"
#include "report/RemoteKeyTable.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/remote/TuningValues.h"
#include "support/AdsTestFixture.h"

TEST(RemoteKeyTableTest, AValueIsRefusedWhenItsKeysReaderWouldFallBack) {
  using Json = nlohmann::json;
  const struct {
    std::string key;  // SDK switch, SDK integer, the game's Firebase key, ByteBrew integer, ByteBrew text
    Json value;
    std::string problem;  // empty: accepted
  } cases[] = {
      {"SDKEnableOpenAds", true, ""},
      {"SDKEnableOpenAds", "off", ""},
      {"SDKEnableOpenAds", 1, ""},
      {"SDKEnableOpenAds", "maybe", "is not true or false"},
      {"SDKmaxWaitToShowOpenAd", 7, ""},
      {"SDKmaxWaitToShowOpenAd", "+7", ""},
      {"SDKmaxWaitToShowOpenAd", 7.5, "is not a whole number"},
      {"SDKmaxWaitToShowOpenAd", "2147483648", "is outside the 32-bit integer range"},
      {"Var1", "-2147483648", ""},
      {"AdDelayInterstitial", "45", ""},
      {"AdDelayInterstitial", 45, ""},
      {"AdDelayInterstitial", "abc", "is not a whole number"},
      {"AdDelayInterstitial", true, "is not a whole number"},
      {"AdDelayInterstitial", Json::array({1}), "holds a JSON array, not a bool, number or text"},
      {"CrossPromoImage", "https://example.org/promo.png", ""},
      {"CrossPromoImage", 3, ""},
  };
  const RemoteKeyTable keys;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.value.dump());
    ASSERT_TRUE(keys.Knows(c.key));
    EXPECT_EQ(keys.CheckValue(c.key, c.value).value_or(""), c.problem);
  }
  EXPECT_FALSE(keys.Knows("NoSuchKey"));
  EXPECT_FALSE(keys.Knows("mode")) << "the report's mode dimension is no remote key; Mode is";
  EXPECT_NE(keys.Unknown("sdkenableopenads").find("did you mean SDKEnableOpenAds?"), std::string::npos);
}

// Two texts of a key are one value when every reader of the key reads them alike.
TEST(RemoteKeyTableTest, TextsThatReadAsOneValueAreTheSame) {
  const struct {
    const char* key;
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"SDKEnableOpenAds", "1", "true", true},   {"SDKEnableOpenAds", "OFF", "false", true},
      {"SDKEnableOpenAds", "on", "false", false}, {"AdDelayInterstitial", "+45", "45", true},
      {"AdDelayInterstitial", "45", "450", false}, {"CrossPromoImage", "a.png", "A.png", false},
  };
  const RemoteKeyTable keys;
  for (const auto& c : cases) EXPECT_EQ(keys.Same(c.key, c.a, c.b), c.same) << c.key << " " << c.a << " " << c.b;
}

// What the report takes for a key's default is what the product's start-up registers (the
// splash scene's SDK, the remote fetch failing): the hub's switches as its first run sets them
// and the review setting the scene gives.
class RemoteKeyDefaultsTest : public AdsTest {};

TEST_F(RemoteKeyDefaultsTest, AreTheOnesTheProductsStartUpRegisters) {
  SplashScene::Register();
  SceneManager::Register("Loader", [] {});
  SceneManager::LoadScene("Splash");
  Seconds(1);
  const std::optional<RemoteDefaults>& registered = FirebaseManager::Instance().defaults;
  ASSERT_TRUE(registered);
  const RemoteKeyTable keys;
  for (const auto& [key, value] : registered->Entries()) {
    const std::string text = TuningValues::Text(value);
    const std::optional<std::string> assumed = keys.Default(key);
    ASSERT_TRUE(assumed) << key;
    EXPECT_TRUE(keys.Same(key, *assumed, text)) << key << ": the run registers " << text << ", the report assumes "
                                                << *assumed;
  }
  EXPECT_EQ(keys.Default("AdDelayInterstitial"), "10") << "ByteBrew's fallback";
}
