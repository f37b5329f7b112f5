// A failed banner or medium rectangle is asked for again with the capped back-off of the other
// formats until it loads, and no longer once it is hidden.
#include <gtest/gtest.h>

#include "support/BannerTestFixture.h"

namespace {
struct RetryCase {
  const char* name;
  bool admobNetwork;
  AdKind kind;
};
const RetryCase kRetryCases[] = {
    {"AdmobBanner", true, AdKind::Banner},
    {"AdmobMedRect", true, AdKind::MedRect},
    {"MaxBanner", false, AdKind::Banner},
    {"MaxMedRect", false, AdKind::MedRect},
};
}  // namespace

class BannerRetryTest : public BannerTest, public ::testing::WithParamInterface<RetryCase> {
protected:
  AdsScenario::Format& Script() { return (GetParam().admobNetwork ? admob.script() : max.script())[GetParam().kind]; }
  bool Banner() const { return GetParam().kind == AdKind::Banner; }

  void Show() { BannerTest::Show(GetParam().admobNetwork, GetParam().kind); }
  void Hide() { BannerTest::Hide(GetParam().admobNetwork, GetParam().kind); }
  bool Shown() const { return BannerTest::Shown(GetParam().kind); }
  int Loads() const { return BannerTest::Loads(GetParam().kind); }
};

TEST_P(BannerRetryTest, AFailedLoadIsRetriedWithBackOffUntilItLoads) {
  Start(GetParam().admobNetwork);
  Script().fillRate = 0;
  Show();
  Seconds(0.5);
  ASSERT_EQ(Loads(), 1);
  Seconds(2);  // first retry after 2 s
  EXPECT_EQ(Loads(), 2);
  Seconds(3);  // the next after 4 s more
  EXPECT_EQ(Loads(), 2);
  Seconds(1.5);
  EXPECT_EQ(Loads(), 3);

  Script().fillRate = 1;
  Seconds(8.5);
  EXPECT_EQ(Loads(), 4);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(logs.Contains(Banner() ? "Zentrova: Retrying the banner load."
                                     : "Zentrova: Retrying the medium rectangle load."));
}

TEST_P(BannerRetryTest, AHiddenBannerIsNotRetried) {
  Start(GetParam().admobNetwork);
  Script().fillRate = 0;
  Show();
  Seconds(0.5);
  Hide();
  Seconds(130);
  EXPECT_EQ(Loads(), 1);
  EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Formats, BannerRetryTest, ::testing::ValuesIn(kRetryCases),
                         [](const auto& info) { return std::string(info.param.name); });
