#include "services/AdMobStandIn.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "platform/Clock.h"
#include "platform/RunContext.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "services/MainThreadQueue.h"
#include "services/StandInSeed.h"

namespace {

void TraceCall(AdKind kind, const char* op, const std::string& unit, Trace::Fields extra = Trace::Fields::object()) {
  Trace::Fields fields{{"network", "admob"}, {"format", AdKindName(kind)}, {"op", op}, {"unit", unit},
                       {"placement", ""}};
  for (auto& [key, value] : extra.items()) fields[key] = value;
  Trace::Write("ad", std::move(fields));
}

void TraceEvent(AdKind kind, const char* event, const std::string& detail = "",
                Trace::Fields extra = Trace::Fields::object()) {
  Trace::Fields fields{{"network", "admob"}, {"format", AdKindName(kind)}, {"event", event}, {"detail", detail}};
  for (auto& [key, value] : extra.items()) fields[key] = value;
  Trace::Write("ad_event", std::move(fields));
}

// What the trace adds to the lines of a banner refresh.
Trace::Fields RefreshMark(bool refresh) {
  return refresh ? Trace::Fields{{"refresh", true}} : Trace::Fields::object();
}

// The generator streams of StandInSeed: AdMob's, by format and use.
constexpr std::uint64_t kLuckStream = 0x100, kPriceStream = 0x180;

// A position's name and where it pins a view (see AdOnScreen), by AdmobAdPosition.
struct Pin {
  const char* name;
  float x;
  float y;
};
constexpr Pin kPins[] = {
    {"Top", 0.5f, 1},   {"Bottom", 0.5f, 0},    {"TopLeft", 0, 1},        {"TopRight", 1, 1},
    {"BottomLeft", 0, 0}, {"BottomRight", 1, 0}, {"Center", 0.5f, 0.5f},
};

const char* PositionName(AdmobAdPosition position) { return kPins[static_cast<int>(position)].name; }

// The service's public test units: each serves one format only (a banner unit serves every
// banner size), and a retired one serves none. Any other unit is the app's own and serves
// the format it is loaded as.
struct TestUnit {
  const char* id;
  std::vector<AdKind> formats;
};
const std::vector<TestUnit>& TestUnits() {
  static const std::vector<TestUnit> units = {
      {"ca-app-pub-3940256099942544/9257395921", {AdKind::AppOpen}},
      {"ca-app-pub-3940256099942544/3419835294", {}},
      {"ca-app-pub-3940256099942544/6300978111", {AdKind::Banner, AdKind::MedRect}},
      {"ca-app-pub-3940256099942544/9214589741", {AdKind::Banner, AdKind::MedRect}},
      {"ca-app-pub-3940256099942544/1033173712", {AdKind::Interstitial}},
      {"ca-app-pub-3940256099942544/8691691433", {AdKind::Interstitial}},
      {"ca-app-pub-3940256099942544/5224354917", {AdKind::Rewarded}},
      {"ca-app-pub-3940256099942544/5354046379", {AdKind::RewardedInterstitial}},
  };
  return units;
}

// The error the service answers a load of a test unit of another format with; none otherwise.
std::optional<AdmobAdError> FormatMismatch(AdKind kind, const std::string& unit) {
  for (const TestUnit& test : TestUnits()) {
    if (unit != test.id) continue;
    if (std::find(test.formats.begin(), test.formats.end(), kind) != test.formats.end()) return std::nullopt;
    return AdmobAdError{"Ad unit doesn't match format", 3};
  }
  return std::nullopt;
}

}  // namespace

AdMob& AdMob::Current() { return AdMobStandIn::InUse(); }

// ---- Ads ----------------------------------------------------------------------------------------

class AdMobStandIn::FullScreenAd : public AdmobFullScreenAd, public std::enable_shared_from_this<FullScreenAd> {
public:
  FullScreenAd(AdMobStandIn* owner, AdKind kind, std::string unit, std::uint64_t id, AdValue value)
      : kind_(kind), value_(std::move(value)), loadedAt_(Clock::Utc()), owner_(owner), unit_(std::move(unit)), id_(id) {}

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show(std::function<void(const AdmobReward&)> onReward, const std::string& placement) override {
    owner_->Present(shared_from_this(), std::move(onReward), placement);
  }
  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    TraceCall(kind_, "destroy", unit_);
  }
  std::string GetResponseInfo() const override {
    return fmt::format("{{ResponseId: standin-{}, AdUnit: {}, Adapter: AdMob}}", id_, unit_);
  }

  AdKind kind_;
  AdValue value_;      // what its impression pays
  DateTime loadedAt_;  // when it filled, on the wall clock
  bool shown_ = false;
  bool destroyed_ = false;
  const std::string& unit() const { return unit_; }
  // Raises an event unless the ad has been destroyed.
  template <class Event, class... Args>
  void Fire(Event& event, const Args&... args) {
    if (!destroyed_) event.Raise(args...);
  }

private:
  AdMobStandIn* owner_;
  std::string unit_;
  std::uint64_t id_;
};

class AdMobStandIn::BannerView : public AdmobBannerView, public std::enable_shared_from_this<BannerView> {
public:
  BannerView(AdMobStandIn* owner, AdKind kind, std::string unit, AdmobAdSize size, AdmobAdPosition position)
      : owner_(owner), kind_(kind), unit_(std::move(unit)), size_(size), position_(position) {}

  void LoadAd(const AdmobAdRequest& request) override {
    if (destroyed_) return;
    owner_->loads_[static_cast<std::size_t>(kind_)]++;
    owner_->lastRequest_[static_cast<std::size_t>(kind_)] = request;
    Trace::Fields extras = Trace::Fields::object();
    for (auto& [key, value] : request.extras) extras[key] = value;
    TraceCall(kind_, "load", unit_,
              {{"width", size_.width}, {"height", size_.height}, {"position", PositionName(position_)},
               {"extras", extras}});
    Request(++generation_, false);
  }
  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    TraceCall(kind_, "destroy", unit_);
  }

  // Asks the network for an ad: the app's load, or a refresh of the ad on screen. A later load
  // of the view (a new generation) drops the answer of an earlier one.
  void Request(std::uint64_t generation, bool refresh) {
    std::weak_ptr<BannerView> self = weak_from_this();
    owner_->After(owner_->script_[kind_].loadDelay, [self, generation, refresh] {
      if (auto view = self.lock(); view && view->Current(generation)) view->Answer(generation, refresh);
    });
  }

  // A refresh falls due `refresh` seconds after the last answer; one that finds the view out
  // of sight (the application paused) waits for the next.
  void ScheduleRefresh(std::uint64_t generation) {
    const double every = owner_->script_[kind_].refresh;
    if (every <= 0 || !loaded_ || !Current(generation)) return;
    std::weak_ptr<BannerView> self = weak_from_this();
    owner_->After(every, [self, generation] {
      auto view = self.lock();
      if (!view || !view->Current(generation)) return;
      if (Engine::Current().IsPaused())
        view->ScheduleRefresh(generation);
      else
        view->Request(generation, true);
    });
  }

  bool Current(std::uint64_t generation) const { return !destroyed_ && generation_ == generation; }

  AdMobStandIn* owner_;
  AdKind kind_;
  std::string unit_;
  AdmobAdSize size_;
  AdmobAdPosition position_;
  bool destroyed_ = false;
  bool loaded_ = false;  // an ad is on screen
  std::uint64_t generation_ = 0;

private:
  void Answer(std::uint64_t generation, bool refresh) {
    AdMobStandIn& o = *owner_;
    if (auto error = o.LoadFailure(kind_, unit_)) {
      TraceEvent(kind_, "load_failed", error->message, RefreshMark(refresh));
      OnBannerAdLoadFailed.Raise(*error);
      ScheduleRefresh(generation);
      return;
    }
    loaded_ = true;
    const AdValue paid = o.Price(kind_);
    TraceEvent(kind_, "loaded", "", RefreshMark(refresh));
    OnBannerAdLoaded.Raise();
    if (!Current(generation)) return;
    TracePaid(kind_, paid, refresh);
    OnAdPaid.Raise(paid);
    ScheduleRefresh(generation);
  }
};

// ---- The service --------------------------------------------------------------------------------

AdMobStandIn::AdMobStandIn(const AdsScenario& scenario) { Configure(scenario); }

void AdMobStandIn::Configure(const AdsScenario& scenario) {
  script_ = scenario.admob;
  for (std::uint64_t kind = 0; kind < luck_.size(); ++kind) {
    luck_[kind].Seed(StandInSeed::For(scenario.seed, scenario.runSeed, kLuckStream + kind));
    prices_[kind].Seed(StandInSeed::For(scenario.seed, scenario.runSeed, kPriceStream + kind));
  }
}

void AdMobStandIn::After(double seconds, std::function<void()> callback) {
  MainThreadQueue::ScheduleAfter(seconds, std::move(callback), this);
}

bool AdMobStandIn::Draw(AdKind kind, double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return luck_[static_cast<std::size_t>(kind)].NextValue() < rate;
}

std::optional<AdmobAdError> AdMobStandIn::LoadFailure(AdKind kind, const std::string& unit) {
  if (auto mismatch = FormatMismatch(kind, unit)) return mismatch;
  if (!Draw(kind, script_[kind].fillRate)) return AdmobAdError{script_[kind].loadFailMessage};
  return std::nullopt;
}

AdValue AdMobStandIn::Price(AdKind kind) {
  const AdsScenario::Format& format = script_[kind];
  const double units = format.DrawPrice(prices_[static_cast<std::size_t>(kind)]);
  return {static_cast<std::int64_t>(std::llround(units * 1'000'000.0)), script_.currency, format.precision};
}

void AdMobStandIn::TracePaid(AdKind kind, const AdValue& value, bool refresh) {
  Trace::Fields extra = RefreshMark(refresh);
  extra["precision"] = AdsScenario::PrecisionName(value.Precision);
  TraceEvent(kind, "paid", fmt::format("{} {}", value.Value, value.CurrencyCode), std::move(extra));
}

void AdMobStandIn::Initialize(std::function<void(const AdmobInitStatus&)> done) {
  Trace::Write("ad", {{"network", "admob"}, {"format", ""}, {"op", "init"}, {"unit", ""}, {"placement", ""}});
  After(script_.initDelay, [this, done = std::move(done)] {
    initialized_ = true;
    Trace::Write("ad_event", {{"network", "admob"}, {"format", ""}, {"event", "initialized"}, {"detail", ""}});
    if (done) done(AdmobInitStatus{});
  });
}

void AdMobStandIn::LoadInterstitialAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) {
  Load(AdKind::Interstitial, adUnitId, request, std::move(done));
}

void AdMobStandIn::LoadRewardedAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) {
  Load(AdKind::Rewarded, adUnitId, request, std::move(done));
}

void AdMobStandIn::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdmobAdRequest& request,
                                              LoadCallback done) {
  Load(AdKind::RewardedInterstitial, adUnitId, request, std::move(done));
}

void AdMobStandIn::LoadAppOpenAd(const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) {
  Load(AdKind::AppOpen, adUnitId, request, std::move(done));
}

void AdMobStandIn::Load(AdKind kind, const std::string& adUnitId, const AdmobAdRequest& request, LoadCallback done) {
  loads_[static_cast<std::size_t>(kind)]++;
  lastRequest_[static_cast<std::size_t>(kind)] = request;
  TraceCall(kind, "load", adUnitId);
  After(script_[kind].loadDelay, [this, kind, adUnitId, done = std::move(done)] {
    if (auto error = LoadFailure(kind, adUnitId)) {
      TraceEvent(kind, "load_failed", error->message);
      if (done) done(nullptr, std::move(error));
      return;
    }
    auto ad = std::make_shared<FullScreenAd>(this, kind, adUnitId, nextAdId_++, Price(kind));
    TraceEvent(kind, "loaded");
    if (done) done(ad, std::nullopt);
  });
}

void AdMobStandIn::Present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const AdmobReward&)> onReward,
                           const std::string& placement) {
  AdKind kind = ad->kind_;
  TraceCall(kind, "show", ad->unit(), {{"placement", placement}});
  std::string failure;
  if (ad->destroyed_)
    failure = "The ad has been destroyed.";
  else if (ad->shown_)
    failure = "The ad has already been shown.";
  else if (showing_)
    failure = "Another full-screen ad is already showing.";
  else if (Draw(kind, script_[kind].showFailRate))
    failure = script_[kind].showFailMessage;
  if (!failure.empty()) {
    MainThreadQueue::Schedule(1, [ad, kind, failure] {
      TraceEvent(kind, "show_failed", failure);
      ad->Fire(ad->OnAdFullScreenContentFailed, AdmobAdError{failure});
    }, this);
    return;
  }
  ad->shown_ = true;
  showing_ = ad;
  showingPlacement_ = placement;
  showingOpenedAt_.reset();
  onReward_ = std::move(onReward);
  std::uint64_t sequence = ++showSequence_;
  MainThreadQueue::Schedule(1, [this, ad, kind, sequence] {
    if (showing_ != ad || showSequence_ != sequence) return;
    showingOpenedAt_ = Time::RealtimeSinceStartup();
    Engine::Current().SetCoveredByActivity(true);
    TraceEvent(kind, "opened");
    ad->Fire(ad->OnAdFullScreenContentOpened);
    const double age = Clock::Utc().SecondsSince(ad->loadedAt_);
    const double lifetime = script_[kind].expireAfter;
    if (lifetime > 0 && age >= lifetime) {
      TraceEvent(kind, "expired",
                 fmt::format("shown {:.0f} s after it loaded, valid for {:.0f} s: no impression, no pay", age, lifetime));
    } else {
      TraceEvent(kind, "impression");
      ad->Fire(ad->OnAdImpressionRecorded);
      TracePaid(kind, ad->value_, false);
      ad->Fire(ad->OnAdPaid, ad->value_);
    }
    After(script_[kind].autoClose, [this, ad, sequence] {
      if (showing_ == ad && showSequence_ == sequence) Close(true);
    });
  }, this);
}

void AdMobStandIn::Close(bool earned) {
  std::shared_ptr<FullScreenAd> ad = std::move(showing_);
  showing_.reset();
  showingPlacement_.clear();
  showingOpenedAt_.reset();
  auto onReward = std::move(onReward_);
  onReward_ = nullptr;
  if (!ad) return;
  AdKind kind = ad->kind_;
  bool rewarded = kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
  if (rewarded && earned && script_[kind].reward && !ad->destroyed_) {
    TraceEvent(kind, "reward", "coins 1");
    if (onReward) onReward(AdmobReward{"coins", 1});
  }
  TraceEvent(kind, "closed", earned ? "watched to the end" : "closed early");
  ad->Fire(ad->OnAdFullScreenContentClosed);
  Engine::Current().SetCoveredByActivity(false);
}

std::vector<AdOnScreen> AdMobStandIn::OnScreen() const {
  std::vector<AdOnScreen> ads;
  for (AdKind kind : {AdKind::Banner, AdKind::MedRect})
    for (const std::weak_ptr<BannerView>& weak : views_)
      if (auto view = weak.lock(); view && view->kind_ == kind && view->loaded_ && !view->destroyed_)
        ads.push_back(BannerOnScreen(kind, view->size_, view->position_));
  if (AdOnScreen ad; FullScreenOnScreen(ad)) ads.push_back(std::move(ad));
  return ads;
}

bool AdMobStandIn::FullScreenOnScreen(AdOnScreen& ad) const {
  if (!showing_) return false;
  const double elapsed = showingOpenedAt_ ? Time::RealtimeSinceStartup() - *showingOpenedAt_ : 0;
  ad.SetFullScreenAd("admob", showing_->kind_, showingPlacement_, script_[showing_->kind_].autoClose, elapsed);
  return true;
}

AdOnScreen AdMobStandIn::BannerOnScreen(AdKind kind, AdmobAdSize size, AdmobAdPosition position) {
  const Pin& pin = kPins[static_cast<int>(position)];
  AdOnScreen ad;
  ad.network = "admob";
  ad.kind = kind;
  ad.position = pin.name;
  ad.anchorX = pin.x;
  ad.anchorY = pin.y;
  ad.width = size.width;
  ad.height = size.height;
  return ad;
}

std::optional<AdKind> AdMobStandIn::ShowingKind() const {
  if (!showing_) return std::nullopt;
  return showing_->kind_;
}

void AdMobStandIn::WatchToEnd() { Close(true); }

void AdMobStandIn::CloseEarly() { Close(false); }

void AdMobStandIn::ClickShowing() {
  if (!showing_) return;
  TraceEvent(showing_->kind_, "clicked");
  showing_->Fire(showing_->OnAdClicked);
}

std::shared_ptr<AdmobBannerView> AdMobStandIn::CreateBannerView(const std::string& adUnitId, AdmobAdSize size,
                                                                AdmobAdPosition position) {
  AdKind kind = size == AdmobAdSize::MediumRectangle() ? AdKind::MedRect : AdKind::Banner;
  auto view = std::make_shared<BannerView>(this, kind, adUnitId, size, position);
  views_.erase(std::remove_if(views_.begin(), views_.end(), [](auto& v) { return v.expired(); }), views_.end());
  views_.push_back(view);
  return view;
}

bool AdMobStandIn::ClickBanner(AdKind kind) {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    auto view = it->lock();
    if (view && view->kind_ == kind && view->loaded_ && !view->destroyed_) {
      ClickView(view);
      return true;
    }
  }
  return false;
}

void AdMobStandIn::ClickView(const std::shared_ptr<BannerView>& view) {
  TraceEvent(view->kind_, "clicked");
  TraceEvent(view->kind_, "opened");
  Engine::Current().SetApplicationFocus(false);
  view->OnAdFullScreenContentOpened.Raise();
  std::weak_ptr<BannerView> weak = view;
  After(script_[view->kind_].autoClose, [weak, kind = view->kind_] {
    TraceEvent(kind, "closed");
    if (auto v = weak.lock(); v && !v->destroyed_) v->OnAdFullScreenContentClosed.Raise();
    Engine::Current().SetApplicationFocus(true);
  });
}

AdmobAdSize AdMobStandIn::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  int w = width == kFullWidth ? kScreenWidthDp : std::max(width, 1);
  // Anchored adaptive banners keep the 320x50 aspect, at least 50 dp high and at most the lower of
  // 90 dp and 15% of the screen's height, as the service serves them.
  const int tallest = std::max(50, std::min(90, kScreenHeightDp * 15 / 100));
  return {w, std::clamp(w * 50 / 320, 50, tallest)};
}
