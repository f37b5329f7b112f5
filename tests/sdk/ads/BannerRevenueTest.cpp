#include <gtest/gtest.h>

#include "support/BannerTestFixture.h"

namespace {
struct BannerRevenueCase {
  const char* name;
  bool admobNetwork;
  AdFormats format;
  bool firebaseUsable;
  int session;
  // service/event, in order; the hub's logEvent sends a day-zero event to
  // ByteBrew, then Firebase.
  std::vector<std::string> expected;
};

const BannerRevenueCase kCases[] = {
    {"AdmobBanner",
     true,
     AdFormats::Banner,
     true,
     1,
     {"appsflyer/ad_revenue", "bytebrew/D0_Banner_Imp", "firebase/D0_Banner_Imp", "firebase/AdPaid"}},
    {"AdmobBannerSecondSession", true, AdFormats::Banner, true, 2, {"appsflyer/ad_revenue", "firebase/AdPaid"}},
    {"AdmobMedRect",
     true,
     AdFormats::MedRect,
     true,
     1,
     {"appsflyer/ad_revenue", "bytebrew/D0_Banner_Imp", "firebase/D0_Banner_Imp", "firebase/AdPaid"}},
    {"MaxBanner",
     false,
     AdFormats::Banner,
     true,
     1,
     {"firebase/ad_impression", "firebase/AdPaid", "bytebrew/D0_Banner_Imp", "firebase/D0_Banner_Imp",
      "appsflyer/ad_revenue"}},
    {"MaxBannerSecondSession",
     false,
     AdFormats::Banner,
     true,
     2,
     {"firebase/ad_impression", "firebase/AdPaid", "appsflyer/ad_revenue"}},
    {"MaxBannerFirebaseUnusable",
     false,
     AdFormats::Banner,
     false,
     1,
     {"bytebrew/D0_Banner_Imp", "appsflyer/ad_revenue"}},
    {"MaxMedRect",
     false,
     AdFormats::MedRect,
     true,
     1,
     {"firebase/ad_impression", "bytebrew/ad", "firebase/AdPaid", "appsflyer/ad_revenue", "bytebrew/D0_Banner_Imp",
      "firebase/D0_Banner_Imp"}},
    {"MaxMedRectFirebaseUnusable",
     false,
     AdFormats::MedRect,
     false,
     1,
     {"appsflyer/ad_revenue", "bytebrew/D0_Banner_Imp"}},
};
}  // namespace

class BannerRevenueTest : public BannerTest, public ::testing::WithParamInterface<BannerRevenueCase> {};

TEST_P(BannerRevenueTest, ThePaidEventRunsItsStepsInOrder) {
  const BannerRevenueCase& c = GetParam();
  Start(c.admobNetwork);
  FirebaseManager::Instance()._FirebaseOkToUse = c.firebaseUsable;
  FirebaseManager::Instance().SDKsessionNumber = c.session;
  bool banner = c.format == AdFormats::Banner;
  if (c.admobNetwork && banner) admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::Bottom, false, false);
  if (c.admobNetwork && !banner) admobBanners->showBigBanner(AdmobAdPosition::Bottom);
  if (!c.admobNetwork && banner) maxBanners->ShowBanner(MaxBannerPosition::BottomCenter, false);
  if (!c.admobNetwork && !banner) maxBanners->showBigBanner(MaxBannerPosition::BottomCenter);
  Seconds(0.3);
  EXPECT_EQ(AnalyticsOfPaidEvent(c.admobNetwork ? "admob" : "max"), c.expected);
  // Only banner revenue marks the starting banner as shown.
  EXPECT_EQ(hub->BannerShown, banner);
}

INSTANTIATE_TEST_SUITE_P(Rows, BannerRevenueTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BannerRevenueDetailsTest : public BannerTest {};

TEST_F(BannerRevenueDetailsTest, MaxMedRectRevenueTracksTheUnitAndNetworkWithByteBrew) {
  Start(false);
  maxBanners->showBigBanner(MaxBannerPosition::BottomCenter);
  Seconds(0.3);
  auto tracked = Sent("bytebrew", "ad").at(0)["params"];
  EXPECT_EQ(tracked["location"], "Pause");
  EXPECT_EQ(tracked["id"], "max-mrec");
  EXPECT_EQ(tracked["provider"], "Vungle");
  EXPECT_TRUE(logs.Contains("Zentrova: OnAdRevenuePaidEventBigBanner done"));
  EXPECT_TRUE(logs.Contains("Zentrova: OnAdRevenuePaidEvent done"));
}

TEST_F(BannerRevenueDetailsTest, AdmobMedRectPaidLogShowsTheValueInCurrencyUnits) {
  Start(true);
  admobBanners->showBigBanner(AdmobAdPosition::Bottom);
  Seconds(0.3);
  EXPECT_TRUE(logs.Contains("Zentrova: onBigBannerAdPaid 0.01 USD"));
}
