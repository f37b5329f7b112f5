#pragma once
// AdMobStandIn: the in-process AdMob. It initialises, loads, fills, fails, shows and pays as
// its script (AdsScenario::Network) says, draws each format's fills, show failures and prices
// from generators of its own (seeded from the scenario's and the run's seed), and delivers
// every completion and event through the MainThreadQueue after the scripted delay (real time).
// A full-screen ad covers the application while it is up, as its activity does on a phone
// (focus lost, application paused, game time still; Engine::SetCoveredByActivity), and
// uncovers it when it closes; headless it closes by itself after the format's auto-close time,
// and WatchToEnd / CloseEarly let a bot or a test close it first. A clicked banner takes the
// focus for the banner format's auto-close time.
//
// Each ad is priced when it fills (micro-units of the script's currency, with the scripted
// precision). A full-screen ad shown after its lifetime (the format's `expireAfter`, wall
// clock) has expired: it still shows, but records no impression and pays nothing, and the
// trace says "expired". A loaded banner view refreshes every `refresh` seconds while the
// application is in front: each refresh fills (loaded and paid again) or fails (load failed;
// the old ad stays on screen), through the view's own events; its trace lines carry
// "refresh": true. Every call and event is written to the trace ("ad" and "ad_event", network
// "admob"); the "ad" line of a show carries the placement the app passed with it, a "paid"
// line carries the value in micro-units and the currency as its detail ("12500 USD") and the
// precision as "precision". OnScreen lists what it has on the screen: the loaded banner views
// and the full-screen ad, with its countdown (the same clock that closes it by itself) and
// whether it may be closed yet. Like the service, it knows the public test units by format:
// loading one as another format fails with "Ad unit doesn't match format" (code 3), whatever
// the script's fill rate.
//
// AppSetup makes the run's instance from the "ads" section of the services scenario; tests make
// their own. Either goes into the engine's RunContext; Default() is the run's instance an empty slot
// reads.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdMob.h"
#include "platform/Random.h"
#include "services/AdOnScreen.h"
#include "services/AdsScenario.h"
#include "services/StandIn.h"

class AdMobStandIn : public StandIn<AdMobStandIn, AdMob, &RunContext::adMob> {
public:
  AdMobStandIn() : AdMobStandIn(AdsScenario{}) {}
  explicit AdMobStandIn(const AdsScenario& scenario);
  // Drops pending completions and stops being the current service.

  // Replaces the script and reseeds the generators.
  void Configure(const AdsScenario& scenario);
  AdsScenario::Network& script() { return script_; }

  // The full-screen ad on screen, if any.
  bool IsShowing() const { return showing_ != nullptr; }
  std::optional<AdKind> ShowingKind() const;
  // Closes the ad on screen as if watched to the end: the reward (when scripted) comes first.
  void WatchToEnd();
  // Closes the ad on screen without the reward.
  void CloseEarly();
  // Clicks the ad on screen.
  void ClickShowing();
  // Clicks the loaded banner view of `kind` (Banner or MedRect); false when there is none.
  bool ClickBanner(AdKind kind);
  // What is on the screen now: the loaded banner views that are not destroyed (banners, then
  // medium rectangles, each in the order they were created), then the full-screen ad from its
  // show call until it has closed. Its countdown starts when it opens.
  std::vector<AdOnScreen> OnScreen() const;
  // The last of those alone: puts the full-screen ad in `ad` and says whether one is up (asked
  // every frame: builds no list and reuses `ad`'s strings).
  bool FullScreenOnScreen(AdOnScreen& ad) const;
  // Where a banner view of `kind` (Banner or MedRect), `size` and `position` sits.
  static AdOnScreen BannerOnScreen(AdKind kind, AdmobAdSize size, AdmobAdPosition position);

  bool IsInitialized() const { return initialized_; }
  bool RaisesEventsOnMainThread() const { return mainThread_; }
  int LoadRequests(AdKind kind) const { return loads_[static_cast<std::size_t>(kind)]; }
  // The request of the last load of `kind`; none before the first.
  const std::optional<AdmobAdRequest>& LastRequest(AdKind kind) const {
    return lastRequest_[static_cast<std::size_t>(kind)];
  }

  void Initialize(std::function<void(const AdmobInitStatus&)> done) override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override { mainThread_ = onMainThread; }
  void LoadInterstitialAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) override;
  void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdmobAdRequest& request,
                                  LoadCallback done) override;
  void LoadAppOpenAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) override;
  std::shared_ptr<AdmobBannerView> CreateBannerView(const std::string& adUnitId, AdmobAdSize size,
                                                    AdmobAdPosition position) override;
  AdmobAdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) override;

  // The full width of the headless screen in dp (1920 px at density 3).
  static constexpr int kScreenWidthDp = 640;
  static constexpr int kScreenHeightDp = 360;

private:
  class FullScreenAd;
  class BannerView;
  friend class FullScreenAd;
  friend class BannerView;

  void Load(AdKind kind, const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done);
  void Present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const AdmobReward&)> onReward,
               const std::string& placement);
  void Close(bool earned);
  void ClickView(const std::shared_ptr<BannerView>& view);
  void After(double seconds, std::function<void()> callback);
  bool Draw(AdKind kind, double rate);
  // Why a load of `unit` as `kind` fails now: a test unit of another format, else a missed fill.
  std::optional<AdmobAdError> LoadFailure(AdKind kind, const std::string& unit);
  // What an ad of `kind` that has just filled is worth.
  AdValue Price(AdKind kind);
  // The trace's "paid" line of `value`.
  static void TracePaid(AdKind kind, const AdValue& value, bool refresh);

  AdsScenario::Network script_;
  std::array<Random, 6> luck_;    // fills and show failures, by AdKind
  std::array<Random, 6> prices_;  // the prices of filled ads, by AdKind
  bool initialized_ = false;
  bool mainThread_ = false;
  std::uint64_t nextAdId_ = 1;
  std::uint64_t showSequence_ = 0;
  std::shared_ptr<FullScreenAd> showing_;
  std::string showingPlacement_;
  std::optional<double> showingOpenedAt_;  // real seconds since start-up when it opened
  std::function<void(const AdmobReward&)> onReward_;
  std::vector<std::weak_ptr<BannerView>> views_;
  int loads_[6] = {};
  std::optional<AdmobAdRequest> lastRequest_[6];
};
