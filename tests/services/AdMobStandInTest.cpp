#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "services/AdMobStandIn.h"
#include "services/ServiceScenario.h"

namespace {
struct FocusProbe : Component {
  std::vector<bool> changes;
  void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};
}  // namespace

class AdMobStandInTest : public ::testing::Test {
protected:
  AdMobStandInTest() {
    engine.Tracer().SetListener([this](const Trace::Fields& line) { lines.push_back(line); });
    probe = Object::Create("probe")->AddComponent<FocusProbe>();
    auto& f = admob.script()[AdKind::Rewarded];
    f.loadDelay = 0.5;
    f.autoClose = 2;
    f.ecpm = 12.5;
    admob.script().currency = "EUR";
  }

  // Loads a rewarded ad and waits for its completion.
  std::shared_ptr<AdmobFullScreenAd> LoadRewarded(std::optional<AdmobAdError>* error = nullptr) {
    std::shared_ptr<AdmobFullScreenAd> loaded;
    admob.LoadRewardedAd("rv-unit", {}, [&](auto ad, const auto& e) {
      loaded = ad;
      if (error) *error = e;
    });
    engine.Run(0.6);
    return loaded;
  }

  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l["kind"] == "ad_event") out.push_back(l["event"].get<std::string>());
    return out;
  }

  AdMobStandIn admob;
  Engine engine;
  std::vector<Trace::Fields> lines;
  FocusProbe* probe = nullptr;
};

TEST_F(AdMobStandInTest, LoadCompletesAfterTheScriptedDelayNeverInsideTheCall) {
  bool done = false;
  admob.LoadInterstitialAd("unit", {}, [&](auto ad, const auto& error) {
    done = true;
    EXPECT_TRUE(ad && !error);
  });
  EXPECT_FALSE(done);
  engine.Run(0.9);
  EXPECT_FALSE(done);
  engine.Run(0.2);
  EXPECT_TRUE(done);
  EXPECT_EQ(lines.front()["kind"], "ad");
  EXPECT_EQ(lines.front()["op"], "load");
  EXPECT_EQ(lines.front()["format"], "interstitial");
  EXPECT_EQ(lines.front()["unit"], "unit");
}

TEST_F(AdMobStandInTest, AWatchedRewardedAdTakesTheFocusPaysInMicrosAndRewardsBeforeClosing) {
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad && ad->CanShowAd());
  std::vector<std::string> order;
  std::optional<AdValue> paid;
  Connection heardAdFullScreenContentOpened =
      ad->OnAdFullScreenContentOpened.Connect([&] { order.push_back("opened"); });
  Connection heardAdPaid = ad->OnAdPaid.Connect([&](const AdValue& v) { paid = v; });
  Connection heardAdFullScreenContentClosed =
      ad->OnAdFullScreenContentClosed.Connect([&] { order.push_back("closed"); });
  ad->Show([&](const AdmobReward&) { order.push_back("reward"); }, "Revive");
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_EQ(lines.back()["op"], "show");
  EXPECT_EQ(lines.back()["placement"], "Revive");
  engine.Run(0.1);
  EXPECT_EQ(probe->changes, (std::vector<bool>{false}));
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->Value, 12500);
  EXPECT_EQ(paid->CurrencyCode, "EUR");
  engine.Run(2.1);  // closes by itself
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "reward", "closed"}));
  EXPECT_EQ(probe->changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opened", "impression", "paid", "reward", "closed"}));
}

TEST_F(AdMobStandInTest, ClosedEarlyOrScriptedWithoutRewardNoRewardIsGranted) {
  for (bool early : {true, false}) {
    admob.script()[AdKind::Rewarded].reward = early;
    auto ad = LoadRewarded();
    bool rewarded = false;
    bool closed = false;
    Connection heardAdFullScreenContentClosed = ad->OnAdFullScreenContentClosed.Connect([&] { closed = true; });
    ad->Show([&](const AdmobReward&) { rewarded = true; });
    engine.Run(0.1);
    ASSERT_TRUE(admob.IsShowing());
    if (early)
      admob.CloseEarly();
    else
      admob.WatchToEnd();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded) << (early ? "closed early" : "scripted without reward");
    EXPECT_FALSE(admob.IsShowing());
  }
}

TEST_F(AdMobStandInTest, ScriptedFillRateAndShowFailuresWithTheirMessages) {
  admob.script()[AdKind::Rewarded].fillRate = 0;
  admob.script()[AdKind::Rewarded].loadFailMessage = "No fill.";
  std::optional<AdmobAdError> error;
  EXPECT_EQ(LoadRewarded(&error), nullptr);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetMessage(), "No fill.");

  admob.script()[AdKind::Rewarded].fillRate = 1;
  admob.script()[AdKind::Rewarded].showFailRate = 1;
  admob.script()[AdKind::Rewarded].showFailMessage = "Internal error.";
  auto ad = LoadRewarded();
  std::string failure;
  Connection heardAdFullScreenContentFailed =
      ad->OnAdFullScreenContentFailed.Connect([&](const AdmobAdError& e) { failure = e.GetMessage(); });
  ad->Show();
  EXPECT_TRUE(failure.empty());
  engine.Run(0.05);
  EXPECT_EQ(failure, "Internal error.");
  EXPECT_TRUE(probe->changes.empty());
}

TEST_F(AdMobStandInTest, HalfFillRateReplaysUnderTheSameSeed) {
  auto outcomes = [](std::uint64_t seed) {
    AdsScenario s;
    s.seed = seed;
    s.admob[AdKind::Interstitial].fillRate = 0.5;
    s.admob[AdKind::Interstitial].loadDelay = 0;
    Engine e;
    AdMobStandIn standIn(s);
    std::string out;
    for (int i = 0; i < 40; ++i) standIn.LoadInterstitialAd("u", {}, [&](auto ad, const auto&) { out += ad ? 'F' : '-'; });
    e.Run(0.1);
    return out;
  };
  std::string a = outcomes(7);
  EXPECT_EQ(a, outcomes(7));
  EXPECT_NE(a.find('F'), std::string::npos);
  EXPECT_NE(a.find('-'), std::string::npos);
}

TEST_F(AdMobStandInTest, ADestroyedAdRaisesNothing) {
  auto ad = LoadRewarded();
  bool any = false;
  Connection heardAdFullScreenContentOpened = ad->OnAdFullScreenContentOpened.Connect([&] { any = true; });
  Connection heardAdFullScreenContentClosed = ad->OnAdFullScreenContentClosed.Connect([&] { any = true; });
  ad->Show();
  ad->Destroy();
  engine.Run(3);
  EXPECT_FALSE(any);
  EXPECT_EQ(probe->changes, (std::vector<bool>{false, true}));  // the screen still goes away
}

TEST_F(AdMobStandInTest, BannerViewLoadsWithItsRequestPaysAndAClickTakesTheFocusForAWhile) {
  auto view = admob.CreateBannerView("banner-unit", AdmobAdSize::Banner(), AdmobAdPosition::Top);
  bool loaded = false, opened = false, closed = false;
  std::optional<AdValue> paid;
  Connection heardBannerAdLoaded = view->OnBannerAdLoaded.Connect([&] { loaded = true; });
  Connection heardAdPaid = view->OnAdPaid.Connect([&](const AdValue& v) { paid = v; });
  Connection heardAdFullScreenContentOpened = view->OnAdFullScreenContentOpened.Connect([&] { opened = true; });
  Connection heardAdFullScreenContentClosed = view->OnAdFullScreenContentClosed.Connect([&] { closed = true; });
  view->LoadAd(AdmobAdRequest{}.AddExtra("collapsible", "top"));
  engine.Run(1.1);
  EXPECT_TRUE(loaded && paid);
  EXPECT_EQ(admob.LastRequest(AdKind::Banner)->extras.at("collapsible"), "top");
  ASSERT_TRUE(admob.ClickBanner(AdKind::Banner));
  EXPECT_TRUE(opened);
  EXPECT_EQ(probe->changes, (std::vector<bool>{false}));
  engine.Run(5.1);
  EXPECT_TRUE(closed);
  EXPECT_EQ(probe->changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(admob.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdMob::kFullWidth),
            (AdmobAdSize{AdMobStandIn::kScreenWidthDp, 54}));
}

TEST(AdsScenarioTest, ReadsPerNetworkAndFormatAndFallsBackOnBadValues) {
  Engine engine;
  LogCapture logs;
  auto scenario = ServiceScenario::FromText(R"({"ads": {"seed": 9,
      "admob": {"currency": "EUR", "rewarded": {"fillRate": 0.25, "loadFailMessage": "Nope", "reward": false}},
      "max": {"networkName": "Mintegral", "interstitial": {"fillRate": 3, "autoClose": 12}}}})",
                                            "test");
  AdsScenario s = AdsScenario::From(scenario);
  EXPECT_EQ(s.seed, 9u);
  EXPECT_EQ(s.admob.currency, "EUR");
  EXPECT_DOUBLE_EQ(s.admob[AdKind::Rewarded].fillRate, 0.25);
  EXPECT_EQ(s.admob[AdKind::Rewarded].loadFailMessage, "Nope");
  EXPECT_FALSE(s.admob[AdKind::Rewarded].reward);
  EXPECT_EQ(s.max.networkName, "Mintegral");
  EXPECT_DOUBLE_EQ(s.max[AdKind::Interstitial].fillRate, 1.0);  // out of range: the default
  EXPECT_DOUBLE_EQ(s.max[AdKind::Interstitial].autoClose, 12);
  EXPECT_TRUE(logs.Contains("fillRate"));
}

TEST_F(AdMobStandInTest, ATestUnitOfAnotherFormatFailsWithCodeThreeWhateverTheFill) {
  std::optional<AdmobAdError> error;
  bool answered = false;
  admob.LoadRewardedAd("ca-app-pub-3940256099942544/1033173712", {}, [&](auto ad, const auto& e) {
    answered = true;
    EXPECT_EQ(ad, nullptr);
    error = e;
  });
  engine.Run(0.6);
  ASSERT_TRUE(answered);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->GetMessage(), "Ad unit doesn't match format");
  EXPECT_EQ(error->GetCode(), 3);

  auto banner = admob.CreateBannerView("ca-app-pub-3940256099942544/5224354917", AdmobAdSize::Banner(),
                                       AdmobAdPosition::Bottom);
  std::optional<AdmobAdError> bannerError;
  Connection heardBannerAdLoadFailed =
      banner->OnBannerAdLoadFailed.Connect([&](const AdmobAdError& e) { bannerError = e; });
  banner->LoadAd({});
  engine.Run(1);
  ASSERT_TRUE(bannerError.has_value());
  EXPECT_EQ(bannerError->GetCode(), 3);
}

// Each ad is priced when it fills, by its format's price, and pays that in micro-units with the
// scripted precision; the trace's paid line carries both.
namespace {
struct PriceCase {
  const char* name;
  AdKind kind;
  double ecpm;
  AdValuePrecision precision;
  std::int64_t micros;
  const char* precisionName;
};
const PriceCase kPrices[] = {
    {"Banner", AdKind::Banner, 0.35, AdValuePrecision::Estimated, 350, "estimated"},
    {"MedRect", AdKind::MedRect, 0.9, AdValuePrecision::Precise, 900, "precise"},
    {"Interstitial", AdKind::Interstitial, 6, AdValuePrecision::PublisherProvided, 6000, "publisher_provided"},
    {"AppOpen", AdKind::AppOpen, 4.25, AdValuePrecision::Precise, 4250, "precise"},
};
}  // namespace

class AdMobPriceTest : public AdMobStandInTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(AdMobPriceTest, AnAdPaysItsFormatsPriceInMicrosWithItsPrecision) {
  const PriceCase& c = GetParam();
  auto& format = admob.script()[c.kind];
  format.ecpm = c.ecpm;
  format.precision = c.precision;
  std::optional<AdValue> paid;
  std::shared_ptr<AdmobBannerView> view;
  Connection heardAdPaid;
  if (c.kind == AdKind::Banner || c.kind == AdKind::MedRect) {
    view = admob.CreateBannerView("unit", c.kind == AdKind::Banner ? AdmobAdSize::Banner() : AdmobAdSize::MediumRectangle(),
                                  AdmobAdPosition::Bottom);
    heardAdPaid = view->OnAdPaid.Connect([&](const AdValue& v) { paid = v; });
    view->LoadAd({});
  } else {
    std::shared_ptr<AdmobFullScreenAd> ad;
    auto keep = [&](auto loaded, const auto&) { ad = loaded; };
    if (c.kind == AdKind::Interstitial)
      admob.LoadInterstitialAd("unit", {}, keep);
    else
      admob.LoadAppOpenAd("unit", {}, keep);
    engine.Run(1.1);
    ASSERT_TRUE(ad);
    heardAdPaid = ad->OnAdPaid.Connect([&](const AdValue& v) { paid = v; });
    ad->Show();
  }
  engine.Run(1.1);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->Value, c.micros);
  EXPECT_EQ(paid->CurrencyCode, "EUR");
  EXPECT_EQ(paid->Precision, c.precision);
  const auto& line = lines.back();
  EXPECT_EQ(line["event"], "paid");
  EXPECT_EQ(line["detail"], std::to_string(c.micros) + " EUR");
  EXPECT_EQ(line["precision"], c.precisionName);
}

INSTANTIATE_TEST_SUITE_P(Formats, AdMobPriceTest, ::testing::ValuesIn(kPrices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMobStandInTest, TheSpreadKeepsEachPriceNearTheMeanAndNoTwoAlike) {
  auto& format = admob.script()[AdKind::Banner];
  format.ecpm = 10;
  format.spread = 0.5;
  format.loadDelay = 0;
  std::vector<std::shared_ptr<AdmobBannerView>> views;
  std::vector<std::int64_t> prices;
  std::vector<Connection> heard;
  for (int i = 0; i < 200; ++i) {
    views.push_back(admob.CreateBannerView("unit", AdmobAdSize::Banner(), AdmobAdPosition::Bottom));
    heard.push_back(views.back()->OnAdPaid.Connect([&](const AdValue& v) { prices.push_back(v.Value); }));
    views.back()->LoadAd({});
  }
  engine.Run(0.1);
  ASSERT_EQ(prices.size(), 200u);
  double sum = 0;
  for (std::int64_t micros : prices) {
    EXPECT_GE(micros, 5000);
    EXPECT_LE(micros, 15000);
    sum += static_cast<double>(micros);
  }
  EXPECT_NEAR(sum / 200, 10000, 600);
  std::sort(prices.begin(), prices.end());
  EXPECT_GT(std::unique(prices.begin(), prices.end()) - prices.begin(), 150);
}

// A full-screen ad keeps its value for its lifetime from the fill (an hour; app-open ads four):
// shown later it still shows, but records no impression, pays nothing, and the trace says so.
namespace {
struct LifetimeCase {
  const char* name;
  AdKind kind;
  double heldSeconds;
  bool pays;
};
const LifetimeCase kLifetimes[] = {
    {"InterstitialJustInside", AdKind::Interstitial, 3598, true},
    {"InterstitialAnHourOld", AdKind::Interstitial, 3600, false},
    {"RewardedOverAnHour", AdKind::Rewarded, 3700, false},
    {"RewardedInterstitialOverAnHour", AdKind::RewardedInterstitial, 3700, false},
    {"AppOpenOverAnHour", AdKind::AppOpen, 3700, true},
    {"AppOpenFourHoursOld", AdKind::AppOpen, 4 * 3600, false},
};
}  // namespace

class AdMobLifetimeTest : public AdMobStandInTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(AdMobLifetimeTest, AnAdShownAfterItsLifetimeEarnsNothing) {
  const LifetimeCase& c = GetParam();
  std::shared_ptr<AdmobFullScreenAd> ad;
  auto keep = [&](auto loaded, const auto&) { ad = loaded; };
  switch (c.kind) {
    case AdKind::Interstitial: admob.LoadInterstitialAd("unit", {}, keep); break;
    case AdKind::Rewarded: admob.LoadRewardedAd("unit", {}, keep); break;
    case AdKind::RewardedInterstitial: admob.LoadRewardedInterstitialAd("unit", {}, keep); break;
    default: admob.LoadAppOpenAd("unit", {}, keep); break;
  }
  engine.Run(1);
  ASSERT_TRUE(ad);
  engine.Run(c.heldSeconds, 1.0f);
  bool paid = false, impression = false;
  Connection heardAdPaid = ad->OnAdPaid.Connect([&](const AdValue&) { paid = true; });
  Connection heardAdImpressionRecorded = ad->OnAdImpressionRecorded.Connect([&] { impression = true; });
  ad->Show();
  engine.Run(0.1);
  EXPECT_TRUE(admob.IsShowing()) << "it is shown either way";
  EXPECT_EQ(paid, c.pays);
  EXPECT_EQ(impression, c.pays);
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "expired"), c.pays ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, AdMobLifetimeTest, ::testing::ValuesIn(kLifetimes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMobStandInTest, ALoadedBannerRefreshesWhileInFrontAndAFailedRefreshKeepsItsAd) {
  admob.script()[AdKind::Banner].refresh = 30;
  auto view = admob.CreateBannerView("banner-unit", AdmobAdSize::Banner(), AdmobAdPosition::Top);
  int loaded = 0, failed = 0, paid = 0;
  Connection heardBannerAdLoaded = view->OnBannerAdLoaded.Connect([&] { ++loaded; });
  Connection heardBannerAdLoadFailed = view->OnBannerAdLoadFailed.Connect([&](const AdmobAdError&) { ++failed; });
  Connection heardAdPaid = view->OnAdPaid.Connect([&](const AdValue&) { ++paid; });
  view->LoadAd({});
  engine.Run(1.5);
  engine.Run(31);  // one refresh: a new fill and a new pay
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(paid, 2);

  admob.script()[AdKind::Banner].fillRate = 0;
  engine.Run(31);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(admob.OnScreen().size(), 1u) << "the ad of the last fill stays on screen";

  admob.script()[AdKind::Banner].fillRate = 1;
  engine.SetApplicationPaused(true);
  engine.Run(65);
  EXPECT_EQ(loaded, 2) << "no refresh while the application is not in front";
  engine.SetApplicationPaused(false);
  engine.Run(31);
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(admob.LoadRequests(AdKind::Banner), 1) << "refreshes are the view's own";
  int marked = 0;
  for (const auto& l : lines) marked += l["kind"] == "ad_event" && l.value("refresh", false);
  EXPECT_EQ(marked, 5) << "two refreshes that filled, with their pays, and one that did not";
}

TEST(AdsScenarioTest, ReadsPricesLifetimesAndRefreshOverTheServicesDefaults) {
  Engine engine;
  LogCapture logs;
  const AdsScenario defaults;
  EXPECT_DOUBLE_EQ(defaults.admob[AdKind::Banner].refresh, 60);
  EXPECT_DOUBLE_EQ(defaults.max[AdKind::MedRect].refresh, 30);
  EXPECT_DOUBLE_EQ(defaults.admob[AdKind::Rewarded].expireAfter, 3600);
  EXPECT_DOUBLE_EQ(defaults.max[AdKind::AppOpen].expireAfter, 4 * 3600);
  EXPECT_LT(defaults.admob[AdKind::Banner].ecpm, defaults.admob[AdKind::Interstitial].ecpm);
  EXPECT_LT(defaults.admob[AdKind::Interstitial].ecpm, defaults.admob[AdKind::Rewarded].ecpm);

  auto scenario = ServiceScenario::FromText(R"({"ads": {
      "admob": {"banner": {"ecpm": 0.4, "spread": 0.2, "precision": "estimated", "refresh": 45},
                "interstitial": {"revenue": 0.012, "expireAfter": 1800},
                "medrect": {"refresh": 0.5, "precision": "exact"}},
      "max": {"banner": {"refresh": 0}, "rewarded": {"spread": 2}}}})",
                                            "test");
  const AdsScenario s = AdsScenario::From(scenario, 5);
  EXPECT_EQ(s.runSeed, 5u);
  const auto& banner = s.admob[AdKind::Banner];
  EXPECT_DOUBLE_EQ(banner.ecpm, 0.4);
  EXPECT_DOUBLE_EQ(banner.spread, 0.2);
  EXPECT_EQ(banner.precision, AdValuePrecision::Estimated);
  EXPECT_DOUBLE_EQ(banner.refresh, 45);
  EXPECT_DOUBLE_EQ(s.admob[AdKind::Interstitial].ecpm, 12) << "the older per-impression price";
  EXPECT_DOUBLE_EQ(s.admob[AdKind::Interstitial].expireAfter, 1800);
  EXPECT_DOUBLE_EQ(s.admob[AdKind::MedRect].refresh, 60) << "under a second: the default";
  EXPECT_EQ(s.admob[AdKind::MedRect].precision, AdValuePrecision::Precise);
  EXPECT_DOUBLE_EQ(s.max[AdKind::Banner].refresh, 0);
  EXPECT_DOUBLE_EQ(s.max[AdKind::Rewarded].spread, 0);
  for (const char* field : {"refresh", "precision", "spread"}) EXPECT_TRUE(logs.Contains(field)) << field;
}
