// Both networks refresh a banner or medium rectangle that is on screen (AdMob every 60 s, MAX
// every 30 s by default): each refresh comes through the managers' paths of a first load, so a
// long stay on one screen pays again and again; a refresh that does not fill leaves the ad on
// screen, and the managers neither retry it nor take the banner for gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/BannerTestFixture.h"

namespace {
struct RefreshCase {
  const char* name;
  bool admobNetwork;
  AdKind kind;
  int paidInTenMinutes;  // at least: the first fill, then one each refresh and load delay
};
const RefreshCase kRefreshCases[] = {
    {"AdmobBanner", true, AdKind::Banner, 9},
    {"AdmobMedRect", true, AdKind::MedRect, 9},
    {"MaxBanner", false, AdKind::Banner, 19},
    {"MaxMedRect", false, AdKind::MedRect, 19},
};
}  // namespace

class BannerRefreshTest : public BannerTest, public ::testing::WithParamInterface<RefreshCase> {
protected:
  const char* Network() const { return GetParam().admobNetwork ? "admob" : "max"; }
  AdFormats Format() const { return GetParam().kind == AdKind::Banner ? AdFormats::Banner : AdFormats::MedRect; }
  int Events(const char* event) const {
    int n = 0;
    for (const auto& line : lines)
      n += line["kind"] == "ad_event" && line["network"] == Network() && line["format"] == AdKindName(GetParam().kind) &&
           line["event"] == event;
    return n;
  }
  bool OnScreen() const {
    const auto ads = GetParam().admobNetwork ? admob.OnScreen() : max.OnScreen();
    return std::any_of(ads.begin(), ads.end(), [&](const AdOnScreen& ad) { return ad.kind == GetParam().kind; });
  }
};

TEST_P(BannerRefreshTest, ABannerOnScreenForTenMinutesPaysAtEachRefresh) {
  Start(GetParam().admobNetwork);
  Show(GetParam().admobNetwork, GetParam().kind);
  engine.Run(600, 0.1f);
  const int paid = Events("paid");
  EXPECT_GE(paid, GetParam().paidInTenMinutes);
  EXPECT_EQ(Reports(AdStatus::AdPaid, Format()), paid) << "every refresh reaches Firebase as a paid ad";
  EXPECT_EQ(Reports(AdStatus::AdImpression, Format()), paid);
  EXPECT_EQ(Loads(GetParam().kind), 1) << "the app asked once";
  EXPECT_TRUE(Shown(GetParam().kind));
}

TEST_P(BannerRefreshTest, AFailedRefreshKeepsTheAdOnScreenAndIsNotRetried) {
  Start(GetParam().admobNetwork);
  Show(GetParam().admobNetwork, GetParam().kind);
  Seconds(1);
  (GetParam().admobNetwork ? admob.script() : max.script())[GetParam().kind].fillRate = 0;
  engine.Run(GetParam().admobNetwork ? 61 : 31, 0.1f);
  ASSERT_EQ(Events("load_failed"), 1);
  Seconds(10);
  EXPECT_TRUE(OnScreen());
  EXPECT_TRUE(Shown(GetParam().kind)) << "the hub still knows the banner is up, for the app-open ads";
  EXPECT_EQ(Loads(GetParam().kind), 1) << "the network's next refresh asks again, not the manager";
  EXPECT_TRUE(logs.Contains("keeps the ad it shows"));
}

INSTANTIATE_TEST_SUITE_P(Formats, BannerRefreshTest, ::testing::ValuesIn(kRefreshCases),
                         [](const auto& info) { return std::string(info.param.name); });
