#pragma once
// MaxStandIn: the in-process AppLovin MAX. It keeps the loaded ads by ad unit, fills, fails,
// shows and pays (US dollars, with the scripted network name, the ad unit, the format and the
// precision) as its script (AdsScenario::Network) says, draws each format's fills, show
// failures and prices from generators of its own (seeded from the scenario's and the run's
// seed), and raises its event streams through the MainThreadQueue after the scripted delays
// (real time). Loads before the SDK has initialised fail. A full-screen ad covers the
// application while it is up, as its activity does on a phone (focus lost, application paused,
// game time still; Engine::SetCoveredByActivity), and uncovers it when it is hidden; headless
// it closes by itself after the format's auto-close time, and WatchToEnd / CloseEarly let a bot
// or a test close it first.
//
// Each ad is priced when it fills, and every event of it carries that ad info. A ready
// full-screen ad that reaches its lifetime (the format's `expireAfter`, from its fill) is
// dropped and a new one loaded, as MAX does by itself: the trace says "expired", and the new
// load raises its loaded or load-failed event like any other. A banner or medium rectangle
// loads when it is created and pays on each load; while it is shown and the application is in
// front it refreshes every `refresh` seconds, each refresh a new fill (loaded and paid again)
// or no-fill (load failed; the old ad stays on screen), with "refresh": true in the trace.
// Every call and event is written to the trace ("ad" and "ad_event", network "max"); the "ad"
// line of a show carries the placement the app passed with it, a "paid" line the revenue in
// US dollars as its detail ("0.0125 USD", as many digits as the double needs) and the precision
// as "precision". OnScreen lists what it has on the screen: the loaded banners and medium
// rectangles that are shown, and the full-screen ad, with its countdown (the same clock that
// closes it by itself) and whether it may be closed yet.
//
// AppSetup makes the run's instance from the "ads" section of the services scenario; tests make
// their own. Either goes into the engine's RunContext; Default() is the run's instance an empty slot
// reads.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AppLovinMax.h"
#include "platform/Random.h"
#include "services/AdOnScreen.h"
#include "services/AdsScenario.h"
#include "services/StandIn.h"

class MaxStandIn : public StandIn<MaxStandIn, AppLovinMax, &RunContext::max> {
public:
  // What the SDK has been told before and at initialisation.
  struct Settings {
    std::string sdkKey;
    std::string userId;
    bool ageRestricted = false;
    bool doNotSell = false;
    bool hasUserConsent = false;
    int mediationDebuggerShown = 0;
  };
  // A banner or medium rectangle as created.
  struct BannerState {
    MaxBannerPosition position = MaxBannerPosition::BottomCenter;
    std::map<std::string, std::string> extras;
    std::optional<Color> background;
    bool visible = false;
    bool loaded = false;  // an ad is on screen
    MaxAdInfo info;       // the ad on screen
    std::uint64_t generation = 0;
  };

  MaxStandIn() : MaxStandIn(AdsScenario{}) {}
  explicit MaxStandIn(const AdsScenario& scenario);
  // Drops pending events and stops being the current service.

  // Replaces the script and reseeds the generators.
  void Configure(const AdsScenario& scenario);
  AdsScenario::Network& script() { return script_; }
  const Settings& settings() const { return settings_; }

  // The full-screen ad on screen, if any.
  bool IsShowing() const { return showing_.has_value(); }
  std::optional<AdKind> ShowingKind() const;
  // Hides the ad on screen as if watched to the end: the reward event (when scripted) first.
  void WatchToEnd();
  // Hides the ad on screen without the reward.
  void CloseEarly();
  void ClickShowing();
  // Clicks the loaded banner (Banner) or medium rectangle (MedRect) of `adUnitId`.
  bool ClickBanner(AdKind kind, const std::string& adUnitId);
  // The banner (Banner) or medium rectangle (MedRect) of `adUnitId`; null when it does not exist.
  const BannerState* View(AdKind kind, const std::string& adUnitId) const;
  int LoadRequests(AdKind kind) const { return loads_[static_cast<std::size_t>(kind)]; }
  // What is on the screen now: the banners, then the medium rectangles, that have loaded and are
  // shown (by ad unit), then the full-screen ad from its show call until it is hidden. Its
  // countdown starts when it is displayed.
  std::vector<AdOnScreen> OnScreen() const;
  // The last of those alone: puts the full-screen ad in `ad` and says whether one is up (asked
  // every frame: builds no list and reuses `ad`'s strings).
  bool FullScreenOnScreen(AdOnScreen& ad) const;
  // Where a banner (Banner) or medium rectangle (MedRect) at `position` sits; an adaptive banner
  // spans the screen's width.
  static AdOnScreen BannerOnScreen(AdKind kind, MaxBannerPosition position, bool adaptive);

  // MAX's standard sizes in dp.
  static constexpr int kBannerWidth = 320, kBannerHeight = 50, kMRecWidth = 300, kMRecHeight = 250;

  void SetSdkKey(const std::string& sdkKey) override { settings_.sdkKey = sdkKey; }
  void SetUserId(const std::string& userId) override { settings_.userId = userId; }
  void SetIsAgeRestrictedUser(bool ageRestricted) override { settings_.ageRestricted = ageRestricted; }
  void SetDoNotSell(bool doNotSell) override { settings_.doNotSell = doNotSell; }
  void SetHasUserConsent(bool hasUserConsent) override { settings_.hasUserConsent = hasUserConsent; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void ShowMediationDebugger() override;

  void LoadInterstitial(const std::string& adUnitId) override { Load(AdKind::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) override { return IsReady(AdKind::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                        const std::string& customData = "") override;
  void LoadRewardedAd(const std::string& adUnitId) override { Load(AdKind::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) override { return IsReady(AdKind::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                      const std::string& customData = "") override;
  void LoadAppOpenAd(const std::string& adUnitId) override { Load(AdKind::AppOpen, adUnitId); }
  bool IsAppOpenAdReady(const std::string& adUnitId) override { return IsReady(AdKind::AppOpen, adUnitId); }
  void DestroyAppOpenAd(const std::string& adUnitId) override;
  void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "",
                     const std::string& customData = "") override;

  void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) override {
    Create(AdKind::Banner, adUnitId, position);
  }
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override { SetVisible(AdKind::Banner, adUnitId, true); }
  void HideBanner(const std::string& adUnitId) override { SetVisible(AdKind::Banner, adUnitId, false); }
  void DestroyBanner(const std::string& adUnitId) override { DestroyView(AdKind::Banner, adUnitId); }
  void CreateMRec(const std::string& adUnitId, MaxBannerPosition position) override {
    Create(AdKind::MedRect, adUnitId, position);
  }
  void ShowMRec(const std::string& adUnitId) override { SetVisible(AdKind::MedRect, adUnitId, true); }
  void HideMRec(const std::string& adUnitId) override { SetVisible(AdKind::MedRect, adUnitId, false); }
  void DestroyMRec(const std::string& adUnitId) override { DestroyView(AdKind::MedRect, adUnitId); }

  // MAX's format label of `kind` in ad info ("INTER", "REWARDED", ...).
  static const char* FormatLabel(AdKind kind);

private:
  struct FullScreenState {
    bool loading = false;
    bool ready = false;
    MaxAdInfo info;                  // the ready ad
    std::optional<double> expiresAt;  // real seconds since start-up when the ready ad expires
  };
  struct Showing {
    AdKind kind;
    std::string unit;
    std::uint64_t sequence;
    std::string placement;
    MaxAdInfo info;
    std::optional<double> displayedAt;  // real seconds since start-up when it was displayed
  };

  MaxAdEvents& Events(AdKind kind);
  // The info of an ad of `kind` for `unit` that has just filled, priced.
  MaxAdInfo Fill(AdKind kind, const std::string& unit);
  // The info of a unit that has no ad (failures of a show or a load).
  MaxAdInfo NoAd(AdKind kind, const std::string& unit) const;
  void Load(AdKind kind, const std::string& unit);
  // MAX's own load: of the app's load call, or of an expired ad's replacement.
  void StartLoad(AdKind kind, const std::string& unit);
  // One timer at a time waits for the earliest end of a ready ad's lifetime; it drops and
  // reloads every ad whose lifetime has ended, then waits for the next.
  void ScheduleExpiry();
  void ExpireDue();
  void RequestView(AdKind kind, const std::string& unit, std::uint64_t generation, bool refresh);
  void AnswerView(AdKind kind, const std::string& unit, std::uint64_t generation, bool refresh);
  void ScheduleRefresh(AdKind kind, const std::string& unit, std::uint64_t generation);
  bool IsReady(AdKind kind, const std::string& unit) const;
  void Show(AdKind kind, const std::string& unit, const std::string& placement);
  void Close(bool earned);
  void Create(AdKind kind, const std::string& unit, MaxBannerPosition position);
  void SetVisible(AdKind kind, const std::string& unit, bool visible);
  void DestroyView(AdKind kind, const std::string& unit);
  void After(double seconds, std::function<void()> callback);
  bool Draw(AdKind kind, double rate);

  AdsScenario::Network script_;
  std::array<Random, 6> luck_;    // fills and show failures, by AdKind
  std::array<Random, 6> prices_;  // the prices of filled ads, by AdKind
  Settings settings_;
  bool initialized_ = false;
  bool initPending_ = false;
  std::uint64_t showSequence_ = 0;
  std::uint64_t nextGeneration_ = 0;
  std::optional<double> expiryAt_;  // when the expiry timer falls due
  std::uint64_t expiryTimer_ = 0;   // the timer that acts; an earlier one it replaced does nothing
  std::optional<Showing> showing_;
  std::map<std::pair<AdKind, std::string>, FullScreenState> ads_;
  std::map<std::pair<AdKind, std::string>, BannerState> banners_;
  int loads_[6] = {};
};
