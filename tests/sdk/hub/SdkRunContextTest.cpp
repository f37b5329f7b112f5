// The SDK's one-of-a-kind parts belong to the run (the engine's RunContext): a second engine
// has its own, and the first finds its own again when the second is gone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/review/GooglePlayReviewManager.h"
#include "sdk/hub/SdkScreen.h"
#include "support/ZentrovaTestFixture.h"
#include "sdk/analytics/Zentrova_Adjust.h"
#include "sdk/analytics/Zentrova_AppsFlyer.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdmobRVInter.h"

// Helpers for parts that each run holds once. The trackers get their own check because Instance()
// returns a usable plain object even when the scene has none.
class SdkRunContextTest : public ZentrovaTest {
protected:
  // Returns the new part as an untyped address, so that parts of unrelated types fit into one
  // table of cases. The address is only compared.
  template <class T>
  const void* Place() {
    return MakeManager<T>();
  }

  // A tracker asked for before the scene's exists is a plain one; the scene's takes its place
  // when it wakes, and a second scene tracker does not take it from the first. Once the scene's
  // tracker is destroyed the run no longer gives it out.
  template <class T>
  void ExpectTheScenesTrackerReplacesThePlainOne() {
    T* plain = &T::Instance();
    // A plain tracker belongs to no scene object, and that is how it is told apart from a placed
    // one.
    EXPECT_EQ(plain->GetObject(), nullptr);
    T* scenes = MakeManager<T>();
    EXPECT_EQ(&T::Instance(), scenes);
    MakeManager<T>();
    EXPECT_EQ(&T::Instance(), scenes);
    // The object's address is kept because `scenes` must not be used after the destruction. The
    // last check only compares addresses: a plain tracker, whose object is null, would pass, and
    // so would another scene tracker, but not the destroyed one.
    Object* scenesObject = scenes->GetObject();
    Object::Destroy(scenesObject);
    EXPECT_NE(T::Instance().GetObject(), scenesObject);
  }
};

TEST_F(SdkRunContextTest, EachRunHasItsOwnOneOfAKindParts) {
  // Both functions act on whichever run is current when they are called. The same pair can
  // therefore be used for the outer engine, inside the inner one, and again after it.
  struct Case {
    const char* name;
    std::function<const void*()> make;   // makes the part in the current run
    std::function<const void*()> found;  // the part the current run finds
  };
  const Case cases[] = {
      {"hub", [this] { return Place<Zentrova>(); }, [] { return Zentrova::Instance(); }},
      {"interstitials", [this] { return Place<FakeInterstitials>(); }, [] { return InterestitialsManager::Instance(); }},
      {"rewarded videos", [this] { return Place<FakeRewarded>(); }, [] { return RVManager::Instance(); }},
      {"rewarded interstitials", [this] { return Place<AdmobRVInter>(); }, [] { return AdmobRVInter::Instance(); }},
      {"AdMob banners", [this] { return Place<FakeAdmobBanners>(); }, [] { return AdmobBanners::Instance(); }},
      {"MAX banners", [this] { return Place<FakeMaxBanners>(); }, [] { return MaxBanners::Instance(); }},
      {"AdMob app-open", [this] { return Place<FakeAdmobOpenAds>(); }, [] { return AdmobOpenAds::Instance(); }},
      {"MAX app-open", [this] { return Place<FakeMaxOpenAds>(); }, [] { return MaxOpenAds::Instance(); }},
      {"review", [this] { return Place<GooglePlayReviewManager>(); }, [] { return GooglePlayReviewManager::Instance(); }},
      {"remote config", [this] { return Place<ByteBrewRemoteConfig>(); }, [] { return ByteBrewRemoteConfig::instance(); }},
      {"SDK screen", [this] { return Place<SdkScreen>(); }, [] { return SdkScreen::Instance(); }},
      {"Adjust", [this] { return Place<Zentrova_Adjust>(); }, [] { return &Zentrova_Adjust::Instance(); }},
      {"ByteBrew tracker", [this] { return Place<Zentrova_ByteBrew>(); }, [] { return &Zentrova_ByteBrew::Instance(); }},
      {"AppsFlyer tracker", [this] { return Place<Zentrova_AppsFlyer>(); }, [] { return &Zentrova_AppsFlyer::Instance(); }},
      {"FirebaseManager", [] { return static_cast<const void*>(&FirebaseManager::Instance()); },
       [] { return &FirebaseManager::Instance(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const void* outer = c.make();
    // An assertion, because the comparisons that follow mean nothing if the outer run cannot find
    // its own part.
    ASSERT_EQ(c.found(), outer);
    {
      // Constructing a second engine makes its run the current one, and the closing brace ends it.
      // The block is what brings the outer run back for the last check.
      Engine inner;
      // Asked before the inner run has made a part. The answer may be null or an object created on
      // demand, depending on the part, but it must not be the outer run's.
      EXPECT_NE(c.found(), outer);
      const void* own = c.make();
      // Finding the new part shows that the inner run keeps its own, rather than merely hiding the
      // outer one.
      EXPECT_EQ(c.found(), own);
    }
    EXPECT_EQ(c.found(), outer);
  }
}

TEST_F(SdkRunContextTest, TheScenesTrackerReplacesThePlainOne) {
  ExpectTheScenesTrackerReplacesThePlainOne<Zentrova_Adjust>();
  ExpectTheScenesTrackerReplacesThePlainOne<Zentrova_ByteBrew>();
  ExpectTheScenesTrackerReplacesThePlainOne<Zentrova_AppsFlyer>();
}

TEST_F(SdkRunContextTest, APlainTrackerIsMadeAfreshInEachRun) {
  // Marks the first run's plain tracker so that it can be recognised. If the object were shared
  // between runs, the flag would still be true under the next engine.
  Zentrova_AppsFlyer::Instance().AppsFlyerInit_Sent = true;
  Engine next;
  EXPECT_FALSE(Zentrova_AppsFlyer::Instance().AppsFlyerInit_Sent);
}

// Without a hub, every request a manager cannot serve writes that manager's line once and does
// nothing else.
TEST_F(SdkRunContextTest, ManagersWithoutAHubSayWhatIsOff) {
  // The managers are made without MakeHub(), so their calls find no hub to work with.
  auto* admobBanners = MakeManager<AdmobBanners>();
  auto* maxBanners = MakeManager<MaxBanners>();
  auto* interstitials = MakeManager<InterestitialsManager>();
  auto* rewarded = MakeManager<RVManager>();
  auto* rvInter = MakeManager<AdmobRVInter>();
  // There is one text per manager, shared by its cases: loading, showing, hiding and asking for
  // readiness must give the same line.
  const char* const kAdmobBanners = "AdmobBanners: there is no Zentrova hub; the banner request is dropped.";
  const char* const kMaxBanners = "MaxBanners: there is no Zentrova hub; the banner request is dropped.";
  const char* const kInterstitials = "InterestitialsManager: there is no Zentrova hub; interstitials are off.";
  const char* const kRewarded = "RVManager: there is no Zentrova hub; rewarded videos are off.";
  // `call` makes a single request and, where that request returns a value, also checks that the
  // answer is false. `logged` is the error line it must leave behind.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* logged;
  };
  // The lambdas capture the local managers by reference, which works because they are called
  // within this function. The show requests pass null callbacks, so the refusal has to come
  // without relying on a callback.
  const Case cases[] = {
      {"AdMob banner", [&] { admobBanners->ShowBanner(AdmobAdSize::Banner(), AdmobAdPosition::Bottom, false, true); },
       kAdmobBanners},
      {"AdMob banner hide", [&] { admobBanners->hideBanner(); }, kAdmobBanners},
      {"AdMob medium rectangle", [&] { admobBanners->showBigBanner(AdmobAdPosition::Bottom); }, kAdmobBanners},
      {"AdMob medium rectangle hide", [&] { admobBanners->hideBigBanner(); }, kAdmobBanners},
      {"MAX banner", [&] { maxBanners->ShowBanner(MaxBannerPosition::BottomCenter, true); }, kMaxBanners},
      {"MAX banner hide", [&] { maxBanners->hideBanner(); }, kMaxBanners},
      {"MAX medium rectangle", [&] { maxBanners->showBigBanner(MaxBannerPosition::BottomCenter); }, kMaxBanners},
      {"MAX medium rectangle hide", [&] { maxBanners->hideBigBanner(); }, kMaxBanners},
      {"interstitial load", [&] { interstitials->loadInterestitials(); }, kInterstitials},
      {"AdMob interstitial load", [&] { interstitials->loadAdmobInterAd(); }, kInterstitials},
      {"interstitial ready", [&] { EXPECT_FALSE(interstitials->isInterestitialReadyToShow()); }, kInterstitials},
      {"interstitial show", [&] { EXPECT_FALSE(interstitials->ShowInterestitial(nullptr)); }, kInterstitials},
      {"interstitial show unpaced", [&] { EXPECT_FALSE(interstitials->ShowInterestitial_(nullptr)); }, kInterstitials},
      {"rewarded load", [&] { rewarded->loadRewardedVideoAds(); }, kRewarded},
      {"AdMob rewarded load", [&] { rewarded->loadAdmobRewardedAds(); }, kRewarded},
      {"rewarded ready", [&] { EXPECT_FALSE(rewarded->isRewardedVideoAdAvailable()); }, kRewarded},
      {"rewarded show", [&] { rewarded->showRewardedVideoAds(nullptr, nullptr); }, kRewarded},
      {"rewarded interstitial load", [&] { rvInter->loadAdmobRVInter(); },
       "AdmobRVInter: there is no Zentrova hub; rewarded interstitials are off."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each call so that the comparison sees this call's errors alone. Comparing the
    // whole list with a single entry makes a repeated line fail as well as a missing one.
    logs.lines.clear();
    c.call();
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{c.logged});
  }
}
