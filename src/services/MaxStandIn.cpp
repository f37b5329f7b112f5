#include "services/MaxStandIn.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "platform/RunContext.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "services/MainThreadQueue.h"
#include "services/StandInSeed.h"

namespace {
constexpr const char* kNotInitialized = "The SDK is not initialized.";
constexpr const char* kNotReady = "No ad is ready to show for this ad unit.";

void TraceCall(AdKind kind, const char* op, const std::string& unit, const std::string& placement = "",
               Trace::Fields extra = Trace::Fields::object()) {
  Trace::Fields fields{{"network", "max"}, {"format", AdKindName(kind)}, {"op", op}, {"unit", unit},
                       {"placement", placement}};
  for (auto& [key, value] : extra.items()) fields[key] = value;
  Trace::Write("ad", std::move(fields));
}

void TraceEvent(AdKind kind, const char* event, const std::string& detail = "",
                Trace::Fields extra = Trace::Fields::object()) {
  Trace::Fields fields{{"network", "max"}, {"format", AdKindName(kind)}, {"event", event}, {"detail", detail}};
  for (auto& [key, value] : extra.items()) fields[key] = value;
  Trace::Write("ad_event", std::move(fields));
}

// What the trace adds to the lines of a banner refresh.
Trace::Fields RefreshMark(bool refresh) {
  return refresh ? Trace::Fields{{"refresh", true}} : Trace::Fields::object();
}

void TracePaid(AdKind kind, const MaxAdInfo& info, AdValuePrecision precision, bool refresh) {
  Trace::Fields extra = RefreshMark(refresh);
  extra["precision"] = AdsScenario::PrecisionName(precision);
  TraceEvent(kind, "paid", fmt::format("{} USD", info.Revenue), std::move(extra));
}

// MAX's word for a precision in its ad info.
const char* RevenuePrecision(AdValuePrecision precision) {
  switch (precision) {
    case AdValuePrecision::Precise: return "exact";
    case AdValuePrecision::Estimated: return "estimated";
    case AdValuePrecision::PublisherProvided: return "publisher_defined";
    case AdValuePrecision::Unknown: break;
  }
  return "undefined";
}

// The generator streams of StandInSeed: MAX's, by format and use.
constexpr std::uint64_t kLuckStream = 0x200, kPriceStream = 0x280;

// A position's name and where it pins a view (see AdOnScreen), by MaxBannerPosition.
struct Pin {
  const char* name;
  float x;
  float y;
};
constexpr Pin kPins[] = {
    {"TopLeft", 0, 1},         {"TopCenter", 0.5f, 1},   {"TopRight", 1, 1},
    {"Centered", 0.5f, 0.5f},  {"CenterLeft", 0, 0.5f},  {"CenterRight", 1, 0.5f},
    {"BottomLeft", 0, 0},      {"BottomCenter", 0.5f, 0}, {"BottomRight", 1, 0},
};

const char* PositionName(MaxBannerPosition position) { return kPins[static_cast<int>(position)].name; }

bool Adaptive(const MaxStandIn::BannerState& view) {
  auto it = view.extras.find("adaptive_banner");
  return it != view.extras.end() && it->second == "true";
}
}  // namespace

AppLovinMax& AppLovinMax::Current() { return MaxStandIn::InUse(); }

MaxStandIn::MaxStandIn(const AdsScenario& scenario) { Configure(scenario); }

void MaxStandIn::Configure(const AdsScenario& scenario) {
  script_ = scenario.max;
  for (std::uint64_t kind = 0; kind < luck_.size(); ++kind) {
    luck_[kind].Seed(StandInSeed::For(scenario.seed, scenario.runSeed, kLuckStream + kind));
    prices_[kind].Seed(StandInSeed::For(scenario.seed, scenario.runSeed, kPriceStream + kind));
  }
}

const char* MaxStandIn::FormatLabel(AdKind kind) {
  constexpr const char* labels[] = {"BANNER", "MREC", "INTER", "REWARDED", "REWARDED_INTER", "APPOPEN"};
  return labels[static_cast<int>(kind)];
}

MaxAdEvents& MaxStandIn::Events(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return Banner;
    case AdKind::MedRect: return MRec;
    case AdKind::Rewarded:
    case AdKind::RewardedInterstitial: return Rewarded;
    case AdKind::AppOpen: return AppOpen;
    case AdKind::Interstitial: break;
  }
  return Interstitial;
}

MaxAdInfo MaxStandIn::Fill(AdKind kind, const std::string& unit) {
  const AdsScenario::Format& format = script_[kind];
  return {script_.networkName, unit, FormatLabel(kind), format.DrawPrice(prices_[static_cast<std::size_t>(kind)]),
          RevenuePrecision(format.precision)};
}

MaxAdInfo MaxStandIn::NoAd(AdKind kind, const std::string& unit) const {
  return {script_.networkName, unit, FormatLabel(kind), 0, RevenuePrecision(AdValuePrecision::Unknown)};
}

void MaxStandIn::After(double seconds, std::function<void()> callback) {
  MainThreadQueue::ScheduleAfter(seconds, std::move(callback), this);
}

bool MaxStandIn::Draw(AdKind kind, double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return luck_[static_cast<std::size_t>(kind)].NextValue() < rate;
}

void MaxStandIn::InitializeSdk() {
  Trace::Write("ad", {{"network", "max"},
                      {"format", ""},
                      {"op", "init"},
                      {"unit", ""},
                      {"placement", ""},
                      {"sdkKeySet", !settings_.sdkKey.empty()},
                      {"userId", settings_.userId},
                      {"ageRestricted", settings_.ageRestricted},
                      {"doNotSell", settings_.doNotSell},
                      {"hasUserConsent", settings_.hasUserConsent}});
  if (initialized_ || initPending_) return;
  initPending_ = true;
  After(script_.initDelay, [this] {
    initPending_ = false;
    initialized_ = true;
    Trace::Write("ad_event", {{"network", "max"}, {"format", ""}, {"event", "initialized"}, {"detail", ""}});
    OnSdkInitializedEvent.Raise(MaxSdkConfiguration{});
  });
}

void MaxStandIn::ShowMediationDebugger() {
  ++settings_.mediationDebuggerShown;
  Trace::Write("ad", {{"network", "max"}, {"format", "mediation_debugger"}, {"op", "show"}, {"unit", ""},
                      {"placement", ""}});
}

void MaxStandIn::Load(AdKind kind, const std::string& unit) {
  loads_[static_cast<std::size_t>(kind)]++;
  TraceCall(kind, "load", unit);
  StartLoad(kind, unit);
}

void MaxStandIn::StartLoad(AdKind kind, const std::string& unit) {
  FullScreenState& state = ads_[{kind, unit}];
  // MAX keeps one ad per unit: a load while one is loading or ready changes nothing.
  if (state.loading || state.ready) return;
  state.loading = true;
  double delay = initialized_ ? script_[kind].loadDelay : 0;
  After(delay, [this, kind, unit] {
    FullScreenState& s = ads_[{kind, unit}];
    s.loading = false;
    if (!initialized_ || !Draw(kind, script_[kind].fillRate)) {
      std::string message = initialized_ ? script_[kind].loadFailMessage : kNotInitialized;
      TraceEvent(kind, "load_failed", message);
      Events(kind).OnAdLoadFailedEvent.Raise(unit, MaxErrorInfo{204, message});
      return;
    }
    s.ready = true;
    s.info = Fill(kind, unit);
    s.expiresAt.reset();
    if (const double lifetime = script_[kind].expireAfter; lifetime > 0)
      s.expiresAt = Time::RealtimeSinceStartup() + lifetime;
    const MaxAdInfo info = s.info;
    ScheduleExpiry();
    TraceEvent(kind, "loaded");
    Events(kind).OnAdLoadedEvent.Raise(unit, info);
  });
}

void MaxStandIn::ScheduleExpiry() {
  std::optional<double> earliest;
  for (const auto& [key, state] : ads_)
    if (state.ready && state.expiresAt && (!earliest || *state.expiresAt < *earliest)) earliest = state.expiresAt;
  if (!earliest || (expiryAt_ && *expiryAt_ <= *earliest)) return;
  expiryAt_ = earliest;
  const std::uint64_t timer = ++expiryTimer_;
  After(*earliest - Time::RealtimeSinceStartup(), [this, timer] {
    if (timer != expiryTimer_) return;
    expiryAt_.reset();
    ExpireDue();
    ScheduleExpiry();
  });
}

void MaxStandIn::ExpireDue() {
  const double now = Time::RealtimeSinceStartup() + 1e-9;
  std::vector<std::pair<AdKind, std::string>> due;
  for (auto& [key, state] : ads_)
    if (state.ready && state.expiresAt && *state.expiresAt <= now) due.push_back(key);
  for (const auto& [kind, unit] : due) {
    ads_[{kind, unit}].ready = false;
    TraceEvent(kind, "expired", fmt::format("valid for {:.0f} s; loading a new ad", script_[kind].expireAfter));
    StartLoad(kind, unit);
  }
}

void MaxStandIn::DestroyAppOpenAd(const std::string& adUnitId) {
  TraceCall(AdKind::AppOpen, "destroy", adUnitId);
  auto it = ads_.find({AdKind::AppOpen, adUnitId});
  if (it != ads_.end()) it->second.ready = false;
}

bool MaxStandIn::IsReady(AdKind kind, const std::string& unit) const {
  auto it = ads_.find({kind, unit});
  return it != ads_.end() && it->second.ready;
}

void MaxStandIn::ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string&) {
  Show(AdKind::Interstitial, adUnitId, placement);
}

void MaxStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
  Show(AdKind::Rewarded, adUnitId, placement);
}

void MaxStandIn::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
  Show(AdKind::AppOpen, adUnitId, placement);
}

void MaxStandIn::Show(AdKind kind, const std::string& unit, const std::string& placement) {
  TraceCall(kind, "show", unit, placement);
  FullScreenState& state = ads_[{kind, unit}];
  std::string failure;
  if (!state.ready)
    failure = kNotReady;
  else if (showing_)
    failure = "Another full-screen ad is already showing.";
  else if (Draw(kind, script_[kind].showFailRate))
    failure = script_[kind].showFailMessage;
  const MaxAdInfo info = state.ready ? state.info : NoAd(kind, unit);
  if (!failure.empty()) {
    // A failed presentation uses the ad up, as MAX does.
    state.ready = false;
    MainThreadQueue::Schedule(1, [this, kind, unit, failure, info] {
      TraceEvent(kind, "show_failed", failure);
      Events(kind).OnAdDisplayFailedEvent.Raise(unit, MaxErrorInfo{-1, failure}, info);
    }, this);
    return;
  }
  state.ready = false;
  std::uint64_t sequence = ++showSequence_;
  showing_ = Showing{kind, unit, sequence, placement, info, std::nullopt};
  MainThreadQueue::Schedule(1, [this, kind, unit, sequence, info] {
    if (!showing_ || showing_->sequence != sequence) return;
    showing_->displayedAt = Time::RealtimeSinceStartup();
    Engine::Current().SetCoveredByActivity(true);
    TraceEvent(kind, "opened");
    Events(kind).OnAdDisplayedEvent.Raise(unit, info);
    TraceEvent(kind, "impression");
    TracePaid(kind, info, script_[kind].precision, false);
    Events(kind).OnAdRevenuePaidEvent.Raise(unit, info);
    After(script_[kind].autoClose, [this, sequence] {
      if (showing_ && showing_->sequence == sequence) Close(true);
    });
  }, this);
}

void MaxStandIn::Close(bool earned) {
  if (!showing_) return;
  Showing closing = *showing_;
  showing_.reset();
  const MaxAdInfo& info = closing.info;
  if (closing.kind == AdKind::Rewarded && earned && script_[closing.kind].reward) {
    TraceEvent(closing.kind, "reward", "coins 1");
    Rewarded.OnAdReceivedRewardEvent.Raise(closing.unit, MaxReward{"coins", 1}, info);
  }
  TraceEvent(closing.kind, "closed", earned ? "watched to the end" : "closed early");
  Events(closing.kind).OnAdHiddenEvent.Raise(closing.unit, info);
  Engine::Current().SetCoveredByActivity(false);
}

std::vector<AdOnScreen> MaxStandIn::OnScreen() const {
  std::vector<AdOnScreen> ads;
  for (const auto& [key, view] : banners_)
    if (view.loaded && view.visible) ads.push_back(BannerOnScreen(key.first, view.position, Adaptive(view)));
  if (AdOnScreen ad; FullScreenOnScreen(ad)) ads.push_back(std::move(ad));
  return ads;
}

bool MaxStandIn::FullScreenOnScreen(AdOnScreen& ad) const {
  if (!showing_) return false;
  const double elapsed = showing_->displayedAt ? Time::RealtimeSinceStartup() - *showing_->displayedAt : 0;
  ad.SetFullScreenAd("max", showing_->kind, showing_->placement, script_[showing_->kind].autoClose, elapsed);
  return true;
}

AdOnScreen MaxStandIn::BannerOnScreen(AdKind kind, MaxBannerPosition position, bool adaptive) {
  const Pin& pin = kPins[static_cast<int>(position)];
  const bool medRect = kind == AdKind::MedRect;
  AdOnScreen ad;
  ad.network = "max";
  ad.kind = kind;
  ad.position = pin.name;
  ad.anchorX = pin.x;
  ad.anchorY = pin.y;
  ad.width = medRect ? kMRecWidth : adaptive ? AdOnScreen::kWholeScreen : kBannerWidth;
  ad.height = medRect ? kMRecHeight : kBannerHeight;
  return ad;
}

std::optional<AdKind> MaxStandIn::ShowingKind() const {
  if (!showing_) return std::nullopt;
  return showing_->kind;
}

void MaxStandIn::WatchToEnd() { Close(true); }

void MaxStandIn::CloseEarly() { Close(false); }

void MaxStandIn::ClickShowing() {
  if (!showing_) return;
  TraceEvent(showing_->kind, "clicked");
  Events(showing_->kind).OnAdClickedEvent.Raise(showing_->unit, showing_->info);
}

// ---- Banners and medium rectangles --------------------------------------------------------------

void MaxStandIn::Create(AdKind kind, const std::string& unit, MaxBannerPosition position) {
  TraceCall(kind, "load", unit, "", {{"position", PositionName(position)}});
  BannerState& view = banners_[{kind, unit}];
  view.position = position;
  view.loaded = false;
  view.generation = ++nextGeneration_;
  RequestView(kind, unit, view.generation, false);
}

// A later Create of the unit (a new generation) or its destruction drops the answer.
void MaxStandIn::RequestView(AdKind kind, const std::string& unit, std::uint64_t generation, bool refresh) {
  After(initialized_ ? script_[kind].loadDelay : 0,
        [this, kind, unit, generation, refresh] { AnswerView(kind, unit, generation, refresh); });
}

void MaxStandIn::AnswerView(AdKind kind, const std::string& unit, std::uint64_t generation, bool refresh) {
  auto it = banners_.find({kind, unit});
  if (it == banners_.end() || it->second.generation != generation) return;
  if (!initialized_ || !Draw(kind, script_[kind].fillRate)) {
    std::string message = initialized_ ? script_[kind].loadFailMessage : kNotInitialized;
    TraceEvent(kind, "load_failed", message, RefreshMark(refresh));
    Events(kind).OnAdLoadFailedEvent.Raise(unit, MaxErrorInfo{204, message});
    ScheduleRefresh(kind, unit, generation);
    return;
  }
  it->second.loaded = true;
  const MaxAdInfo info = it->second.info = Fill(kind, unit);
  TraceEvent(kind, "loaded", "", RefreshMark(refresh));
  Events(kind).OnAdLoadedEvent.Raise(unit, info);
  it = banners_.find({kind, unit});
  if (it == banners_.end() || it->second.generation != generation) return;
  TracePaid(kind, info, script_[kind].precision, refresh);
  Events(kind).OnAdRevenuePaidEvent.Raise(unit, info);
  ScheduleRefresh(kind, unit, generation);
}

// A refresh falls due `refresh` seconds after the last answer; one that finds the unit hidden or
// the application paused waits for the next.
void MaxStandIn::ScheduleRefresh(AdKind kind, const std::string& unit, std::uint64_t generation) {
  auto it = banners_.find({kind, unit});
  const double every = script_[kind].refresh;
  if (every <= 0 || it == banners_.end() || it->second.generation != generation || !it->second.loaded) return;
  After(every, [this, kind, unit, generation] {
    auto view = banners_.find({kind, unit});
    if (view == banners_.end() || view->second.generation != generation) return;
    if (view->second.visible && !Engine::Current().IsPaused())
      RequestView(kind, unit, generation, true);
    else
      ScheduleRefresh(kind, unit, generation);
  });
}

void MaxStandIn::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  banners_[{AdKind::Banner, adUnitId}].extras[key] = value;
}

void MaxStandIn::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  banners_[{AdKind::Banner, adUnitId}].background = color;
}

void MaxStandIn::SetVisible(AdKind kind, const std::string& unit, bool visible) {
  Trace::Fields extra = Trace::Fields::object();
  auto it = banners_.find({kind, unit});
  if (visible && it != banners_.end()) {
    Trace::Fields extras = Trace::Fields::object();
    for (auto& [key, value] : it->second.extras) extras[key] = value;
    extra["extras"] = extras;
    if (it->second.background) {
      const Color& c = *it->second.background;
      extra["background"] = {c.r, c.g, c.b, c.a};
    }
  }
  TraceCall(kind, visible ? "show" : "hide", unit, "", extra);
  if (it != banners_.end()) it->second.visible = visible;
}

void MaxStandIn::DestroyView(AdKind kind, const std::string& unit) {
  TraceCall(kind, "destroy", unit);
  banners_.erase({kind, unit});
}

const MaxStandIn::BannerState* MaxStandIn::View(AdKind kind, const std::string& adUnitId) const {
  auto it = banners_.find({kind, adUnitId});
  return it == banners_.end() ? nullptr : &it->second;
}

bool MaxStandIn::ClickBanner(AdKind kind, const std::string& adUnitId) {
  auto it = banners_.find({kind, adUnitId});
  if (it == banners_.end() || !it->second.loaded) return false;
  TraceEvent(kind, "clicked");
  Engine::Current().SetApplicationFocus(false);
  Events(kind).OnAdClickedEvent.Raise(adUnitId, it->second.info);
  After(script_[kind].autoClose, [] { Engine::Current().SetApplicationFocus(true); });
  return true;
}
