/*
 * Shows a developer panel with the SDK's live state in two text columns and buttons that drive the
 * hub by hand. Prefab builds the objects, Toggle opens and closes the panel, and Refresh rewrites
 * the texts at intervals while it is open. Update also works while the panel is closed, because it
 * notes when load retries and app-open pauses begin; StatusText needs those times for its
 * countdowns. ValuesText compares the hub's fields with first-run, default and remote values to
 * name where each came from.
 */
#include "sdk/hub/SdkScreen.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "platform/AppLovinMax.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/ConsentService.h"
#include "platform/Firebase.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/RunContext.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/dialogs/DialogLayout.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/review/GooglePlayReviewManager.h"
#include "sdk/remote/TuningValues.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "sdk/ads/AdmobRVInter.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/MaxOpenAds.h"
#include "sdk/ads/RVManager.h"

namespace {

// In front of the game, its dialogs and the ad overlays: a developer opens it to look at them.
constexpr int kSortingOrder = 5000;

const char* YesNo(bool b) { return b ? "yes" : "no"; }
const char* Network(bool admob) { return admob ? "AdMob" : "MAX"; }

// Source compares values as text, so equal values must be written alike here and in Active, or a
// default would be reported as something else.
std::string Show(const RemoteDefault& value) { return TuningValues::Text(value); }

// The service's active value of `key`, read as the type of its registered default.
std::string Active(const std::string& key, const RemoteDefault& typed) {
  Firebase& firebase = Firebase::Current();
  // Only the type held by the default matters here; its value is ignored. Alternatives other than
  // bool, double and string are read through GetLong.
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) return firebase.GetBool(key) ? "true" : "false";
        else if constexpr (std::is_same_v<V, double>) return fmt::format("{}", firebase.GetDouble(key));
        else if constexpr (std::is_same_v<V, std::string>) return firebase.GetString(key);
        else return fmt::format("{}", firebase.GetLong(key));
      },
      typed);
}

// Null means either that there are no defaults or that the key is not among them. The caller then
// leaves both the active and the registered text empty, and Source can answer only "first run" or
// "unknown".
const RemoteDefault* RegisteredDefault(const FirebaseManager& firebase, const std::string& key) {
  if (!firebase.defaults) return nullptr;
  for (const auto& [name, value] : firebase.defaults->Entries())
    if (name == key) return &value;
  return nullptr;
}

// A remote key the SDK applies to one of its own fields, with the value the hub's first run
// sets that field to (none when the first run leaves it alone).
struct AppliedKey {
  const char* key;
  RemoteDefault value;
  std::optional<RemoteDefault> firstRun;
};

// Takes a fresh snapshot of the fields on each call. A key must be spelled exactly as in the
// registered defaults, or its source cannot be found. A key missing from this table is listed
// further down with the service's value instead of the value the SDK is using.
std::vector<AppliedKey> AppliedKeys(const Zentrova& h, const FirebaseManager& f) {
  // Without a review manager the SDKEnableInAppReview row reads false.
  const GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  const Zentrova::StartSwitches start;
  return {
      {"SDKEnableLogs", h.EnableLogs, std::nullopt},
      {"SDKDoubleBannerAds", h.DoubleBannerAds, start.DoubleBannerAds},
      {"SDKEnableOpenAds", h.EnableOpenAds, start.EnableOpenAds},
      {"SDKMultipleOpenAds", h.ShowMultipleOpenAds, start.ShowMultipleOpenAds},
      {"SDKTestMode", h.isTestModeEnabled, start.isTestModeEnabled},
      {"SDKEnableQualityControl", h.EnableQualityControl, start.EnableQualityControl},
      {"SDKEnableInAppReview", review ? review->EnableInAppReview : false, std::nullopt},
      {"SDKisBannerAdaptive", h.isBannerAdaptive, start.isBannerAdaptive},
      {"SDKEnableFirebaseLogs", h.enableFirebaseLogs, start.enableFirebaseLogs},
      {"SDKmaxWaitToShowOpenAd", static_cast<double>(h.maxWaitToShowOpenAd),
       static_cast<double>(start.maxWaitToShowOpenAd)},
      {"UserReviewLevelNo", h.UserReviewLevelNo, start.UserReviewLevelNo},
      {"SDKisBannerAdmob", h.isBannerAdmob, start.isBannerAdmob},
      {"SDKisOpenAdsAdmob", h.isOpenAdsAdmob, start.isOpenAdsAdmob},
      {"SDKEnableForceUpdate", h.EnableForceUpdate, start.EnableForceUpdate},
      {"SDKEnableNoInternetCheck", h.EnableNoInternetCheck, start.EnableNoInternetCheck},
      {"SDKSessionNumberToShowOpenAdFrom", f.SDKSessionNumberToShowOpenAdFrom, std::nullopt},
      {"SDKareIntertitialsAdmob", h.areIntertitialsAdmob, std::nullopt},
      {"SDKareRewardedAdmob", h.areRewardedAdmob, std::nullopt},
      {"isRVInterAdmob", h.isRVInterAdmob, std::nullopt},
      {"isBannerCollapseable", h.isBannerCollapseable, std::nullopt},
  };
}

// Where the hub's value of a key came from. A remote value equal to the registered default
// cannot be told from the default, and is shown as the default.
const char* Source(const std::string& value, const std::optional<std::string>& firstRun,
                   const std::optional<std::string>& active, const std::optional<std::string>& registered) {
  // Example: a field holding 30 with first-run value 30 and active value 45 gives "first run", as
  // the remote value is not in the field. Once the field holds 45 and the registered default is
  // 30, the answer is "remote". A value that matches neither the active nor the first-run one is
  // "unknown".
  bool isFirstRun = firstRun && value == *firstRun;
  if (!active || !registered) return isFirstRun ? "first run" : "unknown";
  if (value == *active) return value == *registered ? "default" : "remote";
  return isFirstRun ? "first run" : "unknown";
}

// An event cut to what fits on one line of its column, never inside a UTF-8 character.
std::string OneLine(const std::string& event) {
  constexpr std::size_t kMax = 52;
  if (event.size() <= kMax) return event;
  // The limit counts bytes, not characters. UTF-8 continuation bytes have the bit form 10xxxxxx,
  // so the cut moves back until it stands on the first byte of a character. With a two-byte
  // character at bytes 51 and 52, the cut goes from 52 to 51 and the character is left out whole.
  std::size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(event[cut]) & 0xC0) == 0x80) --cut;
  return event.substr(0, cut) + "\u2026";
}

// A column of live text from `x` (reference pixels from the left), `width` wide, from the top
// down to the band along the bottom edge that a banner ad may cover.
Text* Column(Object* panel, const char* name, float x, float width) {
  Text* text = DialogLayout::Label(panel, name, "", {0, 0}, {0, 0}, 22);
  auto* rect = text->GetObject()->GetComponent<RectTransform>();
  // Anchors and pivot all move to the top left corner, which makes x count from the left edge and
  // negative y count downwards. The zero position and size given to Label are replaced here.
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
  rect->anchoredPosition = {x, -30};
  rect->sizeDelta = {width, 1080 - 30 - SdkScreen::kBannerBand};
  text->SetColor(Color::White());
  text->alignment = TextAnchor::UpperLeft;
  return text;
}

void AppendRemoteValues(std::string& out, const Zentrova& hub) {
  FirebaseManager& firebase = FirebaseManager::Instance();
  // While this is false the service's values are not read: rows of the first list lose their
  // active value, and the remaining keys show their registered defaults.
  bool readable = firebase.isFirebaseOkToUse();
  out += "Remote values (value, source):\n";
  std::vector<std::string> shown;
  for (const AppliedKey& row : AppliedKeys(hub, firebase)) {
    std::string value = Show(row.value);
    std::optional<std::string> firstRun, active, registered;
    if (row.firstRun) firstRun = Show(*row.firstRun);
    if (const RemoteDefault* d = RegisteredDefault(firebase, row.key)) {
      registered = Show(*d);
      if (readable) active = Active(row.key, *d);
    }
    out += fmt::format("  {} = {} ({})\n", row.key, value, Source(value, firstRun, active, registered));
    shown.push_back(row.key);
  }
  // The interval between interstitials comes from ByteBrew's values, not from the key above.
  ByteBrewRemoteConfig* byteBrew = ByteBrewRemoteConfig::instance();
  // Stays empty while ByteBrew has delivered no AdDelay; the interval can then be labelled only
  // "first run" or "unknown".
  std::optional<std::string> byteBrewDelay;
  if (byteBrew && byteBrew->AdDelay) byteBrewDelay = fmt::format("{}", byteBrew->GetAdDelay());
  std::string timer = fmt::format("{}", hub.adTimerInter);
  out += fmt::format("  adTimerInter = {} ({})\n", timer,
                     Source(timer, fmt::format("{}", Zentrova::StartSwitches{}.adTimerInter), byteBrewDelay,
                            std::string(TuningValues::Of("AdDelayInterstitial").defaultValue)));

  if (firebase.defaults)
    for (const auto& [key, value] : firebase.defaults->Entries()) {
      // Keys already printed from the hub's fields are skipped, and so is SDK_adTimerInter, since
      // the adTimerInter row above shows the interval in use.
      if (std::find(shown.begin(), shown.end(), key) != shown.end() || key == "SDK_adTimerInter") continue;
      if (!readable) {
        out += fmt::format("  {} = {} (default, not yet readable)\n", key, Show(value));
        continue;
      }
      std::string active = Active(key, value);
      out += fmt::format("  {} = {} ({})\n", key, active, active == Show(value) ? "default" : "remote");
    }

  if (byteBrew) {
    // The integer keys, in their order; the cross-promotion links are not tuning values.
    for (const TuningValue& key : ByteBrewRemoteConfig::RemoteKeys) {
      if (key.type != TuningType::Int32) continue;
      const std::optional<std::string>& text = byteBrew->Text(key.key);
      out += text ? fmt::format("  ByteBrew {} = {} (remote)\n", key.key, *text)
                  : fmt::format("  ByteBrew {} = {} (default, unset)\n", key.key, key.defaultValue);
    }
  }
}

// Clamped at zero, so a deadline that has passed reads "0.0 s" instead of a negative time.
std::string Seconds(double s) { return fmt::format("{:.1f} s", std::max(0.0, s)); }

}  // namespace

// The slot is cleared only if it still points to this screen; a screen that woke later has
// replaced the pointer and must keep its registration. run_ is tested because Awake may not have
// run.
SdkScreen::~SdkScreen() {
  if (run_ && run_->sdkScreen == this) run_->sdkScreen = nullptr;
}

SdkScreen* SdkScreen::Instance() { return RunContext::Current().sdkScreen; }

void SdkScreen::Awake() {
  run_ = &Context();
  run_->sdkScreen = this;
}

bool SdkScreen::IsOpen() const { return panel && panel->ActiveSelf(); }

// Refresh runs at once on opening, so the panel does not show the texts of its last use until the
// first interval has passed.
void SdkScreen::Toggle() {
  if (!panel) return;
  bool open = !panel->ActiveSelf();
  panel->SetActive(open);
  if (!open) return;
  Trace::Write("screen", {{"name", kName}});
  Refresh();
}

// The watches run before the IsOpen test on purpose. A retry or pause that begins while the panel
// is closed would otherwise have no start time when the panel is opened.
void SdkScreen::Update() {
  double now = Time::GameTime();
  if (InterestitialsManager* m = InterestitialsManager::Instance()) WatchRetry(interRetry_, m->retryAttempt, m->retryDelay);
  if (RVManager* m = RVManager::Instance()) WatchRetry(rewardedRetry_, m->retryAttempt, m->retryDelay);
  if (AdmobRVInter* m = AdmobRVInter::Instance()) WatchRetry(rvInterRetry_, m->retryAttempt, m->retryDelay);
  // Each new pause is recognised by a coroutine handle that differs from the last one seen. The
  // start time is thus taken once per pause, in the first frame that sees it, and not moved on by
  // later frames.
  if (Zentrova* hub = Zentrova::Instance(); hub && hub->OpenAdWaitCoroutineTemp &&
                                            !(hub->OpenAdWaitCoroutineTemp == seenPause_)) {
    seenPause_ = hub->OpenAdWaitCoroutineTemp;
    pauseStartedAt_ = now;
  }

  if (!IsOpen()) return;
  // Unscaled time keeps the texts refreshing when the game slows or stops its own time; the retry
  // and pause countdowns follow game time.
  sinceRefresh_ += Time::UnscaledDeltaTime();
  if (sinceRefresh_ < kRefreshSeconds) return;
  Refresh();
}

// Example: the count rises from 1 to 2 at game time 100 with a delay of 4, so the retry is due at
// 104. Later frames see 2 again and leave that time alone.
void SdkScreen::WatchRetry(RetryWatch& watch, std::int32_t attempt, double delay) {
  // Every scheduled retry raises the attempt count; a successful load sets it back to zero.
  if (attempt > watch.attempt) watch.dueAt = Time::GameTime() + delay;
  // Stored on a fall as well: after a reset to 0, the next failure raises the count to 1 and is
  // noticed as a new retry.
  watch.attempt = attempt;
}

void SdkScreen::Refresh() {
  sinceRefresh_ = 0;
  if (state) state->SetText(StatusText());
  if (values) values->SetText(ValuesText());
}

// The first parameter is the name of the ad format to print, not a formatting pattern. Whether a
// retry is pending is asked of the manager itself, so invokeName must be the exact name under
// which it schedules its load; the watch supplies only the count and the due time.
std::string SdkScreen::RetryLine(const char* format, const Component* manager, const char* invokeName,
                                 const RetryWatch& watch) const {
  if (!manager) return fmt::format("  {}: no manager\n", format);
  if (!manager->IsInvoking(invokeName)) return fmt::format("  {}: attempts {}, no retry pending\n", format, watch.attempt);
  return fmt::format("  {}: attempts {}, next retry in {}\n", format, watch.attempt,
                     Seconds(watch.dueAt - Time::GameTime()));
}

std::string SdkScreen::StateText() const { return StatusText() + ValuesText(); }

std::string SdkScreen::ValuesText() const {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return "";
  std::string out;
  AppendRemoteValues(out, *hub);
  return out;
}

// Without a hub this gives a single message and ValuesText gives nothing, so neither goes on to
// read hub fields.
std::string SdkScreen::StatusText() const {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return "No Zentrova hub in this run.";
  std::string out;
  out += fmt::format("SDK {}: initialised {}, session {}\n", hub->sdkVersion, YesNo(hub->isSDKInitialized()),
                     FirebaseManager::Instance().SDKsessionNumber);
  out += fmt::format("Ad networks asked to start: {}\n", YesNo(hub->SDKInitCallSent));
  ConsentService& consent = ConsentService::Current();
  out += fmt::format("Consent: {}, ads may be requested: {}; privacy options {}; ads removed: {}\n",
                     ConsentStatusName(consent.GetConsentStatus()), YesNo(consent.CanRequestAds()),
                     PrivacyOptionsRequirementStatusName(consent.GetPrivacyOptionsRequirementStatus()),
                     YesNo(hub->areAdsRemoved()));

  // With a timer of 30 s and the last ad 12 s ago this prints 18.0 s left; after 30 s or more it
  // stays at 0.0 s.
  double sinceLastAd = Clock::Utc().SecondsSince(hub->lastAdShownTime);
  out += fmt::format("Interstitial pacing: {} left of {} s\n",
                     Seconds(static_cast<double>(hub->adTimerInter) - sinceLastAd), hub->adTimerInter);
  // The remaining time is shown only if the running coroutine is the one Update has timed. For a
  // handle not yet seen, pauseStartedAt_ would still belong to an earlier pause.
  if (!hub->isOpenAdsPaused())
    out += "App-open ads: not paused\n";
  else if (hub->IsRunning(hub->OpenAdWaitCoroutineTemp) && hub->OpenAdWaitCoroutineTemp == seenPause_)
    out += fmt::format("App-open ads: paused, {} left\n",
                       Seconds(Zentrova::kOpenAdPauseSeconds - (Time::GameTime() - pauseStartedAt_)));
  else
    out += "App-open ads: paused, release timer not started\n";

  AppLovinMax& max = AppLovinMax::Current();
  InterestitialsManager* inter = InterestitialsManager::Instance();
  RVManager* rewarded = RVManager::Instance();
  AdmobRVInter* rvInter = AdmobRVInter::Instance();
  // The hub's switch decides which network is asked. On the AdMob side the ad object is tested
  // before CanShowAd, because there may be no loaded ad; without a manager the format counts as
  // not ready.
  bool interReady = inter && (hub->areIntertitialsAdmob
                                  ? inter->AdmobInterestitialAd && inter->AdmobInterestitialAd->CanShowAd()
                                  : max.IsInterstitialReady(hub->ApplovoinInterestitialUnitID));
  bool rewardedReady = rewarded && (hub->areRewardedAdmob
                                        ? rewarded->rewardedVideoAd && rewarded->rewardedVideoAd->CanShowAd()
                                        : max.IsRewardedAdReady(hub->ApplovoinRewardedVideoUnitID));
  // When the AdMob format is switched off, rewarded video stands in for it, so its readiness and
  // network name are reported here.
  bool rvInterReady = hub->isRVInterAdmob ? rvInter && rvInter->isRewardedIntertitialAvailable() : rewardedReady;
  bool openReady = false;
  if (hub->isOpenAdsAdmob) {
    AdmobOpenAds* open = AdmobOpenAds::Instance();
    openReady = open && open->appOpenAd && open->appOpenAd->CanShowAd();
  } else {
    openReady = MaxOpenAds::Instance() && max.IsAppOpenAdReady(hub->ApplovinOpenAdID);
  }
  out += "Formats (network, state):\n";
  out += fmt::format("  Banner: {}, {}\n", Network(hub->isBannerAdmob), hub->bannerBeingShown ? "shown" : "hidden");
  out += fmt::format("  Medium rectangle: {}, {}\n", Network(hub->isBannerAdmob),
                     hub->BigbannerBeingShown ? "shown" : "hidden");
  out += fmt::format("  Interstitial: {}, {}\n", Network(hub->areIntertitialsAdmob), interReady ? "ready" : "not ready");
  out += fmt::format("  Rewarded video: {}, {}\n", Network(hub->areRewardedAdmob),
                     rewardedReady ? "ready" : "not ready");
  out += fmt::format("  Rewarded interstitial: {}, {}\n",
                     hub->isRVInterAdmob ? "AdMob" : fmt::format("{} (rewarded video)", Network(hub->areRewardedAdmob)),
                     rvInterReady ? "ready" : "not ready");
  out += fmt::format("  App open: {}, {}\n", Network(hub->isOpenAdsAdmob), openReady ? "ready" : "not ready");

  out += "Load retries:\n";
  out += RetryLine("Interstitial", inter, "loadInterestitials", interRetry_);
  out += RetryLine("Rewarded video", rewarded, "loadRewardedVideoAds", rewardedRetry_);
  out += RetryLine("Rewarded interstitial", rvInter, "loadAdmobRVInter", rvInterRetry_);

  out += "Latest analytics events:\n";
  // A missing callback and an empty list are kept apart: the first means that events cannot be
  // known, the second that none has been recorded.
  if (!recentEvents) {
    out += "  unknown (no event record in this run)\n";
  } else {
    std::vector<std::string> events = recentEvents(kRecentEventCount);
    if (events.empty()) out += "  none yet\n";
    for (const std::string& e : events) out += "  " + OneLine(e) + "\n";
  }
  return out;
}

// The callback is moved into the template but copied into each screen, so the same template can
// build more than one.
Template SdkScreen::Prefab(RecentEvents recentEvents) {
  return [recentEvents = std::move(recentEvents)](Object* parent) {
    Object* root = Object::Create(kName, parent);
    auto* screen = root->AddComponent<SdkScreen>();
    screen->recentEvents = recentEvents;

    Object* panel = Object::Create("Panel", root);
    panel->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* backdrop = Object::Create("Backdrop", panel);
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = Color{0.05f, 0.06f, 0.08f, 0.92f};
    screen->panel = panel;

    Object* column = Object::Create("Buttons", panel);
    auto* columnRect = column->AddComponent<RectTransform>();
    columnRect->anchorMin = columnRect->anchorMax = {0, 1};
    columnRect->pivot = {0, 1};
    columnRect->anchoredPosition = {30, -30};
    columnRect->sizeDelta = {520, 1020};

    // The hub is looked up when a button is pressed, not when the screen is built, so the screen
    // may be created before the hub. The actions passed in must capture nothing, as they are
    // converted to plain function pointers.
    auto hubCall = [](void (*call)(Zentrova&)) {
      return [call] {
        if (Zentrova* hub = Zentrova::Instance()) call(*hub);
        else Log::Error("SdkScreen: there is no Zentrova hub; the button does nothing.");
      };
    };
    // The order here is the order on screen from top to bottom, and each name serves as both
    // object name and caption.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"ShowBanner", hubCall([](Zentrova& h) {
           h.ShowBanner(kPlacement, AdmobAdSize::Banner(), AdmobAdPosition::Top, MaxBannerPosition::TopCenter, false,
                        true);
         })},
        {"HideBanner", hubCall([](Zentrova& h) { h.hideBanner(); })},
        {"ShowMediumRectangle", hubCall([](Zentrova& h) {
           h.showBigBanner(kPlacement, AdmobAdPosition::BottomLeft, MaxBannerPosition::BottomLeft);
         })},
        {"HideMediumRectangle", hubCall([](Zentrova& h) { h.hideBigBanner(); })},
        {"ShowInterstitial", hubCall([](Zentrova& h) {
           h.ShowInterestitial(kPlacement, [] { Log::Debug("SdkScreen: the interstitial closed."); });
         })},
        {"ShowRewardedVideo", hubCall([](Zentrova& h) {
           h.showRewardedVideoAds(
               kPlacement, [] { Log::Debug("SdkScreen: the rewarded video was completed."); },
               [] { Log::Debug("SdkScreen: no rewarded video could be shown."); });
         })},
        {"ShowRewardedInterstitial", hubCall([](Zentrova& h) {
           h.showRVInter(
               kPlacement, [] { Log::Debug("SdkScreen: the rewarded interstitial was completed."); },
               [] { Log::Debug("SdkScreen: no rewarded interstitial could be shown."); });
         })},
        {"RemoveAds", hubCall([](Zentrova& h) { h.removeAds(); })},
        {"LogTestEvent", hubCall([](Zentrova& h) { h.logEvent(kTestEvent); })},
        // The review level the remote configuration names, so the level test passes.
        {"AskForReview", hubCall([](Zentrova& h) { h.ShowRateUsDialog(h.UserReviewLevelNo); })},
        {"StoreReview", hubCall([](Zentrova& h) { h.openReviewDialogByGoogle(); })},
        {"CheckForUpdate", hubCall([](Zentrova& h) { h.startCheckingForAnUpdate(); })},
        {"PrivacyOptions", hubCall([](Zentrova& h) { h.showPrivacyOptionsForm(); })},
    };
    // Button centres lie 70 apart, starting at -30. The thirteenth is at -870 and ends at -900,
    // inside the 1020 high column; a fourteenth would end at -970, but a fifteenth would end at
    // -1040 and stick out.
    constexpr float kButtonHeight = 60, kGap = 10;
    float y = -kButtonHeight / 2;
    for (const auto& [name, call] : buttons) {
      Button* button = DialogLayout::CaptionedButton(column, name, name, {260, y}, {500, kButtonHeight});
      auto* rect = button->GetObject()->GetComponent<RectTransform>();
      // CaptionedButton leaves the anchors as they were, so they are moved to the column's top
      // left corner, from which x 260 is the middle of its 520 width.
      rect->anchorMin = rect->anchorMax = {0, 1};
      button->GetObject()->Find("Caption")->GetComponent<Text>()->SetFontSize(30);
      button->AddListener(call);
      y -= kButtonHeight + kGap;
    }

    // The first column stops 20 short of the second, and the second ends at x 1900.
    screen->state = Column(panel, "State", kStateColumnX, kValuesColumnX - kStateColumnX - 20);
    screen->values = Column(panel, "Values", kValuesColumnX, 1900 - kValuesColumnX);

    // Only the panel is hidden. The root that carries the SdkScreen component is left active, so
    // Update can keep its watches going while the screen is closed.
    panel->SetActive(false);
    return root;
  };
}
