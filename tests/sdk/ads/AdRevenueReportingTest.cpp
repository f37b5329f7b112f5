#include <gtest/gtest.h>

#include "sdk/ads/AdReporting.h"
#include "support/AdsTestFixture.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/RVManager.h"

namespace {
struct RevenueCase {
  const char* name;
  bool admobNetwork;
  bool rewarded;
  bool firebaseUsable;
  int session;
  // service/event, in order; the hub's logEvent sends a day-zero event to ByteBrew and Firebase.
  std::vector<std::string> expected;
};

const RevenueCase kCases[] = {
    {"AdmobInterstitial", true, false, true, 1,
     {"bytebrew/ad", "bytebrew/D0_Inter_Imp", "firebase/D0_Inter_Imp", "firebase/AdPaid", "appsflyer/ad_revenue"}},
    {"MaxInterstitial", false, false, true, 1,
     {"firebase/ad_impression", "firebase/AdPaid", "bytebrew/ad", "bytebrew/D0_Inter_Imp", "firebase/D0_Inter_Imp", "appsflyer/ad_revenue"}},
    {"MaxInterstitialSecondSession", false, false, true, 2,
     {"firebase/ad_impression", "firebase/AdPaid", "bytebrew/ad", "appsflyer/ad_revenue"}},
    {"AdmobRewarded", true, true, true, 1, {"bytebrew/D0_RV_Imp", "firebase/D0_RV_Imp", "firebase/AdPaid", "appsflyer/ad_revenue"}},
    {"MaxRewarded", false, true, true, 1,
     {"firebase/ad_impression", "appsflyer/ad_revenue", "bytebrew/D0_RV_Imp", "firebase/D0_RV_Imp", "firebase/AdPaid"}},
    // The day-zero event still reaches the hub, which passes it on to ByteBrew only.
    {"MaxRewardedFirebaseUnusable", false, true, false, 1, {"appsflyer/ad_revenue", "bytebrew/D0_RV_Imp"}},
};
}  // namespace

class RevenueReportingTest : public AdsTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueReportingTest, ThePaidEventRunsItsStepsInOrder) {
  const RevenueCase& c = GetParam();
  StartHub(c.admobNetwork);
  FirebaseManager::Instance()._FirebaseOkToUse = c.firebaseUsable;
  FirebaseManager::Instance().SDKsessionNumber = c.session;
  hub->Placeholder_Inter = "Next";
  hub->Placeholder_RV = "Revive";
  if (c.rewarded) {
    RVManager* m = StartManager<RVManager>();
    m->loadRewardedVideoAds();
    Seconds(0.3);
    m->showRewardedVideoAds([] {}, nullptr);
  } else {
    InterestitialsManager* m = StartManager<InterestitialsManager>();
    m->loadInterestitials();
    Seconds(0.3);
    ASSERT_TRUE(m->ShowInterestitial_(nullptr));
  }
  Seconds(0.1);
  std::string network = c.admobNetwork ? "admob" : "max";
  EXPECT_EQ(AnalyticsOfPaidEvent(network), c.expected);
  EXPECT_TRUE(hub->AdShowingAtTheMoment);
}

INSTANTIATE_TEST_SUITE_P(Rows, RevenueReportingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RevenueDetailsTest : public AdsTest {};

TEST_F(RevenueDetailsTest, MaxImpressionEventCarriesTheAdInfoAndByteBrewTheUnitAndNetwork) {
  StartHub(false);
  FirebaseManager::Instance()._FirebaseOkToUse = true;
  hub->Placeholder_Inter = "Next";
  InterestitialsManager* m = StartManager<InterestitialsManager>();
  m->loadInterestitials();
  Seconds(0.3);
  ASSERT_TRUE(m->ShowInterestitial_(nullptr));
  Seconds(0.1);
  auto impression = Sent("firebase", "ad_impression").at(0)["params"];
  EXPECT_EQ(impression.dump(), R"({"ad_platform":"AppLovin","ad_source":"Vungle","ad_unit_name":"max-inter",)"
                               R"("ad_format":"INTER","value":0.01,"currency":"USD"})");
  auto byteBrewAd = Sent("bytebrew", "ad").at(0)["params"];
  EXPECT_EQ(byteBrewAd["location"], "Next");
  EXPECT_EQ(byteBrewAd["id"], "max-inter");
  EXPECT_EQ(byteBrewAd["provider"], "Vungle");
}

// AdMob's micro-units reach Firebase and AppsFlyer as units of the currency in double
// precision: 10,000 micro-units are 0.01, not the single-precision 0.009999999776482582.
namespace {
struct PrecisionCase {
  const char* name;
  double ecpm;
  std::int64_t micros;
  double units;
};
const PrecisionCase kPrecisionCases[] = {
    {"TenThousandMicros", 10, 10'000, 0.01},
    {"SevenDigits", 1234.567, 1'234'567, 1.234567},
    {"NineDigits", 123456.789, 123'456'789, 123.456789},
    {"OneMicro", 0.001, 1, 0.000001},
};
}  // namespace

class PaidValuePrecisionTest : public AdsTest, public ::testing::WithParamInterface<PrecisionCase> {};

TEST_P(PaidValuePrecisionTest, AnAdmobPaidValueReachesFirebaseAndAppsFlyerInDoublePrecision) {
  const PrecisionCase& c = GetParam();
  StartHub(true);
  FirebaseManager::Instance()._FirebaseOkToUse = true;
  admob.script()[AdKind::Interstitial].ecpm = c.ecpm;
  InterestitialsManager* m = StartManager<InterestitialsManager>();
  m->loadInterestitials();
  Seconds(0.3);
  ASSERT_TRUE(m->ShowInterestitial_(nullptr));
  Seconds(0.1);
  EXPECT_EQ(Sent("firebase", "AdPaid").at(0)["params"]["Revenue"].get<double>(), c.units);
  EXPECT_EQ(Sent("appsflyer", "ad_revenue").at(0)["params"]["revenue"].get<double>(), c.units);
  bool traced = false;
  for (const auto& line : lines)
    traced |= line["kind"] == "ad_event" && line["event"] == "paid" && line["detail"] == std::to_string(c.micros) + " USD";
  EXPECT_TRUE(traced);
}

INSTANTIATE_TEST_SUITE_P(Values, PaidValuePrecisionTest, ::testing::ValuesIn(kPrecisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdReportingTest, AdmobValueIsShownInCurrencyUnitsAsADoublePrecisionNumber) {
  EXPECT_EQ(AdReporting::AdmobValueText({12500, "USD"}), "0.0125 USD");
  EXPECT_EQ(AdReporting::AdmobValueText({1'000'000, "EUR"}), "1 EUR");
  EXPECT_EQ(AdReporting::AdmobValueText({123'456'789, "USD"}), "123.456789 USD");
}

TEST(AdReportingTest, RetryDelaysDoubleFromTwoSecondsUpTo64) {
  std::vector<double> delays;
  for (int attempt = 1; attempt <= 9; ++attempt) delays.push_back(AdReporting::RetryDelay(attempt));
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64, 64}));
}
