/*
 * Runs the Firebase start-up as a chain of completions: dependency check, registering of defaults,
 * fetch, activation, then FetchComplete, which copies the remote values to the hub and starts the
 * trackers and ads. A failed dependency check takes a short cut that starts trackers and ads
 * without remote values. Two gates shape the rest: _FirebaseOkToUse, set once the defaults are
 * registered, opens the getters and the events, and the hub's enableFirebaseLogs can close the
 * events again. Level progression leaves the current level in fields that later ad and purchase
 * events send along.
 */
#include "sdk/analytics/FirebaseManager.h"

#include <cassert>
#include <limits>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RunContext.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/review/GooglePlayReviewManager.h"
#include "sdk/remote/TuningValues.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_AppsFlyer.h"
#include "sdk/analytics/Zentrova_ByteBrew.h"
#include "sdk/ads/AdmobOpenAds.h"
#include "sdk/ads/MaxOpenAds.h"

namespace {
// fmt prints a bool in lower case; the log lines keep the capitalised form.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The first text goes with the logEvent family, the second with level, ad and purchase events, so
// the log shows which kind was dropped.
constexpr const char* kNotReadyForEvents = "Firebase is not Ready to use for Analytics.";
constexpr const char* kNotReadyForData = "Firebase has issues cannot log Event.";
// Fills a text parameter that has no value, so an event keeps the same set of parameter names
// whatever its status.
constexpr const char* kNotApplicable = "N.A";

// What the start-up registers for an SDK key: the hub's switch as it stands where the key has
// one, the review setting, else the table's default (also what a switch reads without a hub).
RemoteDefault RegisteredDefault(const TuningValue& value, const Zentrova* hub, bool inAppReview) {
  // The order decides: the review setting wins over the hub, and the hub over the table. A hub
  // switch standing at true is thus registered as true even where the table says false.
  if (value.reviewSetting) return inAppReview;
  if (hub && value.hubSwitch) return hub->*value.hubSwitch;
  if (hub && value.hubNumber) return hub->*value.hubNumber;
  return TuningValues::Typed(value);
}
}  // namespace

// The constructor is private, so std::make_unique could not reach it; hence the plain new. The run
// owns the result.
FirebaseManager& FirebaseManager::Instance() {
  RunContext& run = RunContext::Current();
  if (!run.firebaseManager) run.firebaseManager.reset(new FirebaseManager());
  return *run.firebaseManager;
}

// Without a hub the message is dropped.
void FirebaseManager::log(const std::string& msg) {
  if (Zentrova* hub = Zentrova::Instance()) hub->log(msg);
}

// Replaces both callbacks, and an empty one is skipped when its turn comes. The first must be in
// place before the dependency check completes, the second before FetchComplete runs, or it is not
// called for that step.
void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(std::function<void(RemoteDefaults&)> _customRemoteValuesFuntion,
                                                         std::function<void()> GameLogicRemoteValuesFuntion) {
  customRemoteValuesFuntion = std::move(_customRemoteValuesFuntion);
  setGameLogicRemoteValuesFuntion = std::move(GameLogicRemoteValuesFuntion);
}

// Each call counts one session. With nothing stored, the field's initial 0 is the fallback, so the
// first session is number 1; a stored 7 becomes 8.
void FirebaseManager::InitializeFirebase() {
  Prefs& store = Prefs::Current();
  // The count stops at its largest value rather than wrap to a negative session.
  std::int32_t n = store.GetInt(kSessionNumberKey, SDKsessionNumber);
  SDKsessionNumber = n < std::numeric_limits<std::int32_t>::max() ? n + 1 : n;
  // Stored before the asynchronous part begins, so the session counts even if Firebase never
  // becomes available.
  store.SetInt(kSessionNumberKey, SDKsessionNumber);
  log("User Session No is " + std::to_string(SDKsessionNumber));

  Firebase::Current().CheckAndFixDependencies(
      lifetime_.Guard([this](DependencyStatus status) { OnDependencies(status); }));
}

void FirebaseManager::OnDependencies(DependencyStatus status) {
  Zentrova* hub = Zentrova::Instance();
  // Without Firebase the hub is told not to expect remote values, and ads and trackers start at
  // once with the settings the hub already holds. _FirebaseOkToUse stays false, so getters answer
  // their defaults and events are not sent. AppsFlyer gets false, which keeps it from subscribing
  // to Firebase's token.
  if (status != DependencyStatus::Available) {
    Log::Error(fmt::format("Could not resolve all Firebase dependencies: {0}", DependencyStatusName(status)));
    if (hub) hub->GetValuesFromFirebase = false;
    StartAds();
    if (hub) hub->isInternetAvailable();
    Zentrova_ByteBrew::Instance().initByteBrew();
    Zentrova_AppsFlyer::Instance().initAppsFlyer(false);
    return;
  }

  if (!hub) {
    Log::Error("FirebaseManager: there is no Zentrova hub; the remote configuration cannot be applied. "
               "Place the hub in the first scene.");
    return;
  }
  const GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  // The SDK's defaults come first and the game's callback then works on the same set, so it can
  // add its own keys. Both must be done before SetDefaults, which hands the set to the service.
  defaults = SdkDefaults(hub, review && review->EnableInAppReview);
  callFirebaseCustomDefaults();

  Firebase::Current().SetDefaults(*defaults, lifetime_.Guard([this] {
    // Set as soon as the defaults are registered, not after the fetch: a getter called in between
    // reads the defaults or values activated earlier.
    _FirebaseOkToUse = true;
    log("Firebase is ready");
    // Looked up again because the hub seen when the chain began may be gone by the time this
    // completion runs.
    Zentrova* hub = Zentrova::Instance();
    // With the switch off the chain ends here and FetchComplete is not reached, while getters and
    // events are already open.
    if (!hub || !hub->GetValuesFromFirebase) return;
    // The cache age is 12 * 60 * 60 = 43200 seconds. Activation follows whatever the fetch's
    // outcome, and the task is captured by copy because the reference ends with this callback.
    Firebase::Current().FetchAsync(kFetchCacheExpirationSeconds, lifetime_.Guard([this](const FirebaseTask& fetchTask) {
      Firebase::Current().ActivateAsync(lifetime_.Guard([this, fetchTask](const FirebaseTask& activation) {
        // An activation error must not leave the run without remote values, trackers and ads:
        // the values active before (an earlier run's, or the defaults) are applied instead.
        if (!activation.IsCompletedSuccessfully())
          Log::Error("Remote config activation failed: " + activation.error +
                     ". The values active before (or the defaults) are applied.");
        FetchComplete(fetchTask);
      }));
    }));
  }));
}

// Takes only keys that belong to Firebase and are read by the SDK itself. It touches no instance
// state, so it also works with a null hub.
RemoteDefaults FirebaseManager::SdkDefaults(const Zentrova* hub, bool inAppReview) {
  RemoteDefaults d;
  for (const TuningValue& value : TuningValues::kAll)
    if (value.service == TuningService::Firebase && value.reader == TuningReader::Sdk)
      d.Add(value.key, RegisteredDefault(value, hub, inAppReview));
  return d;
}

void FirebaseManager::callFirebaseCustomDefaults() {
  // The set is empty until OnDependencies fills it, so an earlier call only logs and the game's
  // callback is not run.
  if (!defaults) {
    log("Firebase Default Set Values Funtion is Null, is this intentional?");
    return;
  }
  if (customRemoteValuesFuntion) customRemoteValuesFuntion(*defaults);
  log("Custom Default Values Set.");
}

// Firebase delivers 64-bit integers, so the range is checked before narrowing. A remote 3000000000
// exceeds 2147483647 and would change its value in the cast; the registered default is returned
// instead.
std::int32_t FirebaseManager::ReadInt32(const std::string& key) {
  std::int64_t value = Firebase::Current().GetLong(TuningValues::Of(key).key);
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
    return static_cast<std::int32_t>(value);
  // Stays 0 when no defaults were registered or when the key's default is not held as an int32.
  std::int32_t fallback = 0;
  if (defaults)
    for (const auto& [name, boxed] : defaults->Entries())
      if (name == key && std::holds_alternative<std::int32_t>(boxed)) fallback = std::get<std::int32_t>(boxed);
  Log::Error(fmt::format("Remote config value {} of key '{}' does not fit a 32-bit integer; the default {} applies.",
                         value, key, fallback));
  return fallback;
}

// The fetch's outcome is not examined, because the reads below take whatever values are active,
// and after a failed fetch those are the earlier ones or the defaults. Values must reach the hub
// before the trackers and ads start, since these read its switches.
void FirebaseManager::FetchComplete(const FirebaseTask&) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  Firebase& firebase = Firebase::Current();
  GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  // Keys pass through TuningValues::Of, so the name sent to Firebase is the one in the table.
  const auto flag = [&firebase](const char* key) { return firebase.GetBool(TuningValues::Of(key).key); };

  hub->EnableLogs = flag("SDKEnableLogs");
  hub->DoubleBannerAds = flag("SDKDoubleBannerAds");
  hub->EnableOpenAds = flag("SDKEnableOpenAds");
  hub->ShowMultipleOpenAds = flag("SDKMultipleOpenAds");
  hub->EnableQualityControl = flag("SDKEnableQualityControl");
  hub->isBannerAdaptive = flag("SDKisBannerAdaptive");
  hub->enableFirebaseLogs = flag("SDKEnableFirebaseLogs");
  // Read as an integer and then widened, so a remote value carries whole units only.
  hub->maxWaitToShowOpenAd = static_cast<float>(ReadInt32("SDKmaxWaitToShowOpenAd"));
  hub->UserReviewLevelNo = ReadInt32("UserReviewLevelNo");
  hub->isBannerAdmob = flag("SDKisBannerAdmob");
  hub->isOpenAdsAdmob = flag("SDKisOpenAdsAdmob");
  hub->isTestModeEnabled = flag("SDKTestMode");
  hub->EnableNoInternetCheck = flag("SDKEnableNoInternetCheck");
  SDKSessionNumberToShowOpenAdFrom = ReadInt32("SDKSessionNumberToShowOpenAdFrom");
  hub->areIntertitialsAdmob = flag("SDKareIntertitialsAdmob");
  hub->areRewardedAdmob = flag("SDKareRewardedAdmob");
  // Kept in a local so that the summary below can report the value even when no review manager
  // exists.
  bool enableReview = flag("SDKEnableInAppReview");
  if (review) review->EnableInAppReview = enableReview;
  hub->isRVInterAdmob = flag("isRVInterAdmob");
  hub->isBannerCollapseable = flag("isBannerCollapseable");
  hub->EnableForceUpdate = flag("SDKEnableForceUpdate");

  // The game's turn comes after the SDK's values are on the hub, so it can read them, and before
  // test mode, trackers and ads are handled, so a switch it changes on the hub still counts below.
  if (setGameLogicRemoteValuesFuntion) setGameLogicRemoteValuesFuntion();

  log(fmt::format("FirebaseFetchData:Complete: EnableLogs:{} TestMode:{} MoreBanner: {} MultipleOpenAds: {} QC: {}"
                  " OAds:{}AdTimer: {}S isBannerAdaptive{} enableFirebaseLogs:{} maxWaitToShowOpenAd:{}"
                  " EnableReview:{} UserReviewLevelNo:{} isBannerAdmob:{} areRewardedAdmob:{} areRVInterAdmob:{}"
                  " areIntertitialsAdmob:{} isOpenAdsAdmob:{} ForceUpdate:{} EnableNoInternetCheck:{}"
                  " SessionNumberToShowOpenAdFrom:{} isBannerCollapseable:{}",
                  TrueFalse(hub->EnableLogs), TrueFalse(hub->isTestModeEnabled), TrueFalse(hub->DoubleBannerAds),
                  TrueFalse(hub->ShowMultipleOpenAds), TrueFalse(hub->EnableQualityControl),
                  TrueFalse(hub->EnableOpenAds), hub->adTimerInter, TrueFalse(hub->isBannerAdaptive),
                  TrueFalse(hub->enableFirebaseLogs), hub->maxWaitToShowOpenAd,
                  TrueFalse(review ? review->EnableInAppReview : enableReview), hub->UserReviewLevelNo,
                  TrueFalse(hub->isBannerAdmob), TrueFalse(hub->areRewardedAdmob), TrueFalse(hub->isRVInterAdmob),
                  TrueFalse(hub->areIntertitialsAdmob), TrueFalse(hub->isOpenAdsAdmob),
                  TrueFalse(hub->EnableForceUpdate), TrueFalse(hub->EnableNoInternetCheck),
                  SDKSessionNumberToShowOpenAdFrom, TrueFalse(hub->isBannerCollapseable)));

  // Swaps the AdMob unit ids before enabelRVInterAds and StartAds run. Both banner sizes share one
  // id. With test mode off the hub's own ids stay.
  if (hub->isTestModeEnabled) {
    hub->AdmobBannerID = "ca-app-pub-3940256099942544/6300978111";
    hub->AdmobBigBannerID = "ca-app-pub-3940256099942544/6300978111";
    hub->AdmobOpenAdID = "ca-app-pub-3940256099942544/9257395921";
    hub->AdmobInterID = "ca-app-pub-3940256099942544/1033173712";
    hub->AdmobRVideoID = "ca-app-pub-3940256099942544/5224354917";
    hub->AdmobRVInterID = "ca-app-pub-3940256099942544/5354046379";
  }

  // Moves the last-shown time back by one interstitial interval: with an interval of 30, 12:00:00
  // becomes 11:59:30. The interval is the one the hub holds at this moment; it is not among the
  // values read above.
  hub->lastAdShownTime = hub->lastAdShownTime.AddSeconds(-static_cast<double>(hub->adTimerInter));
  log("Setting LAST at Fetch Complete.");

  // The trackers come after the hub's values because initAppsFlyer takes its debug and sandbox
  // settings from isTestModeEnabled.
  Zentrova_ByteBrew::Instance().initByteBrew();
  Zentrova_AppsFlyer::Instance().initAppsFlyer(true);
  if (hub->isRVInterAdmob) hub->enabelRVInterAds();
  StartAds();
  hub->isInternetAvailable();
}

// Raises the start flag on one network's open-ad manager only. Without a hub the choice falls to
// MAX. If AdMob is chosen but has no manager, nothing is flagged and MAX is not tried instead.
void FirebaseManager::StartAds() {
  Zentrova* hub = Zentrova::Instance();
  if (hub && hub->isOpenAdsAdmob) {
    if (AdmobOpenAds* manager = AdmobOpenAds::Instance()) manager->CallFromFirebase_StartOpenAdFuntionality = true;
  } else if (MaxOpenAds* manager = MaxOpenAds::Instance()) {
    manager->CallFromFirebase_StartOpenAdFuntionality = true;
  }
}

// The getters share one pattern: the caller's default until the service is usable, then the
// service's value. The key is used as given, without the TuningValues lookup, so the game can read
// keys of its own.
std::int64_t FirebaseManager::getRemoteLong(const std::string& key, std::int64_t DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  std::int64_t value = Firebase::Current().GetLong(key);
  log("Getting Remote Value for Key: " + key + " Value:" + std::to_string(value));
  return value;
}

bool FirebaseManager::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  bool value = Firebase::Current().GetBool(key);
  log("Getting Remote Value for Key: " + key + " Value:" + TrueFalse(value));
  return value;
}

double FirebaseManager::getValueDouble(const std::string& key, double DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  double value = Firebase::Current().GetDouble(key);
  log("Getting Remote Value for Key: " + key + " Value:" + fmt::format("{}", DefaultValue));
  return value;
}

std::string FirebaseManager::getValueString(const std::string& key, const std::string& DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  std::string value = Firebase::Current().GetString(key);
  log("Getting Remote Value for Key: " + key + " Value:" + DefaultValue);
  return value;
}

// Without a hub the value is not kept for later.
void FirebaseManager::UpdateAdTimer() {
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  hub->adTimerInter = ByteBrewRemoteConfig::Value("AdDelayInterstitial");
}

bool FirebaseManager::shouldShowOpenAdsBasedOnSessionNo() {
  // With a threshold of 3, sessions 1 and 2 are refused and session 3 passes. Until remote values
  // arrive the threshold is 0, which lets every session through.
  if (SDKsessionNumber < SDKSessionNumberToShowOpenAdFrom) {
    log("OpenAds are Disabled because of Session Numbers.");
    return false;
  }
  log("Session Check Matched for OpenAds. Should Show OpenAds.");
  return true;
}

// The hub's switch is tested first, so its message wins when both conditions fail. A missing hub
// does not block sending; only the readiness flag then decides.
bool FirebaseManager::CanSend(const char* notReady) {
  Zentrova* hub = Zentrova::Instance();
  if (hub && !hub->enableFirebaseLogs) {
    log("Firebase Custom Logs are Disabled. No Custom event will be logged.");
    return false;
  }
  if (!_FirebaseOkToUse) {
    log(notReady);
    return false;
  }
  return true;
}

void FirebaseManager::logEvent(const std::string& eventName, bool progression) {
  // ByteBrew is served before the Firebase guard, so it gets the event even when Firebase is off
  // or not ready. Progression events are left out here.
  if (!progression) Zentrova_ByteBrew::Instance().logSimpleEvent(eventName);
  if (!CanSend(kNotReadyForEvents)) return;
  Firebase::Current().LogEvent(eventName);
  log("FBEvent Loged: " + eventName);
}

void FirebaseManager::logEventWithStringValueParameter(const std::string& eventName, const std::string& parameterName,
                                                       const std::string& parameterValue) {
  Zentrova_ByteBrew::Instance().logParametierizedEvent(eventName, parameterName, parameterValue);
  if (!CanSend(kNotReadyForEvents)) return;
  // An empty name or value reduces the Firebase event to its bare name, while ByteBrew has already
  // been given all three strings.
  if (parameterName.empty() || parameterValue.empty()) {
    Firebase::Current().LogEvent(eventName);
    return;
  }
  Firebase::Current().LogEvent(eventName, parameterName, parameterValue);
  log("FBEvent Loged Parameterized: " + eventName + " " + parameterName + " " + parameterValue);
}

void FirebaseManager::logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                                    std::int32_t parameterValue) {
  if (!CanSend(kNotReadyForEvents)) return;
  // Only the name can be missing here: a value of 0 is sent like any other number. Unlike the
  // string variant, this one does not report to ByteBrew.
  if (parameterName.empty()) {
    Firebase::Current().LogEvent(eventName);
    return;
  }
  Firebase::Current().LogEvent(eventName, parameterName, std::int64_t{parameterValue});
  log("FBEvent Loged Parameterized: " + eventName + " " + parameterName + " " + std::to_string(parameterValue));
}

void FirebaseManager::logLevelProgression(LevelStatus levelStatus, LevelType levelType, std::int32_t LevelNumber,
                                          LevelFailReason levelFailReason) {
  log(fmt::format("ProgressionEvent::{}:{}:{}: {}", NameOf(levelStatus), NameOf(levelType), LevelNumber,
                  NameOf(levelFailReason)));
  // Stored before the guard, so later ad and purchase events name the right level even if this
  // event is not sent. Before the first call they carry -1 and \"Default\".
  currentLevelNumber = LevelNumber;
  currentLevelStatus = NameOf(levelStatus);
  currentLevelType = NameOf(levelType);
  if (!CanSend(kNotReadyForData)) return;
  Firebase::Current().LogEvent(NameOf(levelStatus),
                               {AnalyticsParameter::Text("LevelType", currentLevelType),
                                AnalyticsParameter::Integer("LevelNo", currentLevelNumber),
                                AnalyticsParameter::Text("LevelFailReason", NameOf(levelFailReason))});
}

void FirebaseManager::logAdmobData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                                   const AdValue* admobData) {
  // The assert stops debug builds only. With NDEBUG set, a paid event without a value goes out
  // with \"N.A\" for revenue and currency, since `paid` is then false.
  assert((adStatus != AdStatus::AdPaid || admobData) && "an AdMob paid event needs its paid value");
  if (!CanSend(kNotReadyForData)) return;
  bool paid = adStatus == AdStatus::AdPaid && admobData;
  AnalyticsParameter revenue = AnalyticsParameter::Text("Revenue", kNotApplicable);
  // Revenue is a number only for a paid event and text otherwise, so the parameter's type depends
  // on the status.
  if (paid)
    revenue = AnalyticsParameter::Double("Revenue", admobData->Units());
  Firebase::Current().LogEvent(
      NameOf(adStatus),
      {AnalyticsParameter::Text("Placeholder", placeholderName),
       AnalyticsParameter::Integer("LevelNo", currentLevelNumber), AnalyticsParameter::Text("AdSource", kNotApplicable),
       AnalyticsParameter::Text("AdPlatform", "Admob"), AnalyticsParameter::Text("AdUnitName", kNotApplicable),
       AnalyticsParameter::Text("Currency", paid ? admobData->CurrencyCode : kNotApplicable), revenue,
       AnalyticsParameter::Text("LevelType", currentLevelType), AnalyticsParameter::Text("AdFormat", NameOf(adFormat))});
  log("Admob Ad Data Log Successful");
}

void FirebaseManager::logMaxAdData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                                   const MaxAdInfo* maxAdData) {
  if (!CanSend(kNotReadyForData)) return;
  AnalyticsParameters parameters;
  // A request has no ad behind it yet, so the info is not read and the caller's placeholder is
  // replaced by \"N.A\" as well.
  if (adStatus == AdStatus::AdRequest) {
    parameters = {AnalyticsParameter::Text("Placeholder", kNotApplicable),
                  AnalyticsParameter::Integer("LevelNo", currentLevelNumber),
                  AnalyticsParameter::Text("AdSource", kNotApplicable),
                  AnalyticsParameter::Text("AdPlatform", "Max"),
                  AnalyticsParameter::Text("AdUnitName", kNotApplicable),
                  AnalyticsParameter::Text("Currency", "USD"),
                  AnalyticsParameter::Text("Revenue", kNotApplicable),
                  AnalyticsParameter::Text("LevelType", currentLevelType),
                  AnalyticsParameter::Text("AdFormat", NameOf(adFormat))};
    Firebase::Current().LogEvent(NameOf(adStatus), parameters);
    log("Max Request Data Log Successful");
    return;
  }
  // From here on the network, unit and revenue are read from the info, so a null one ends the call
  // with a log line and no event.
  if (!maxAdData) {
    log("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check Integration.");
    return;
  }
  // Revenue is sent as a number for impressions and clicks too, not just for paid events as with
  // AdMob. The currency is fixed to USD.
  parameters = {AnalyticsParameter::Text("Placeholder", placeholderName),
                AnalyticsParameter::Integer("LevelNo", currentLevelNumber),
                AnalyticsParameter::Text("AdSource", maxAdData->NetworkName),
                AnalyticsParameter::Text("AdPlatform", "Max"),
                AnalyticsParameter::Text("AdUnitName", maxAdData->AdUnitIdentifier),
                AnalyticsParameter::Text("Currency", "USD"),
                AnalyticsParameter::Double("Revenue", maxAdData->Revenue),
                AnalyticsParameter::Text("LevelType", currentLevelType),
                AnalyticsParameter::Text("AdFormat", NameOf(adFormat))};
  Firebase::Current().LogEvent(NameOf(adStatus), parameters);
  log("Max Ad Data Log Successful");
}

// Price and currency code come from the same product, so they belong together. Without a hub the
// placeholder is \"default\".
void FirebaseManager::logPurchaseData(const InAppProduct& currentProduct) {
  if (!CanSend(kNotReadyForData)) return;
  Zentrova* hub = Zentrova::Instance();
  Firebase::Current().LogEvent(
      "InAppPurchased", {AnalyticsParameter::Integer("LevelNo", currentLevelNumber),
                         AnalyticsParameter::Text("Placeholder", hub ? hub->Placeholder_inAppPurchase : "default"),
                         AnalyticsParameter::Double("Price", currentProduct.localizedPrice),
                         AnalyticsParameter::Text("Title", currentProduct.localizedTitle),
                         AnalyticsParameter::Text("Currency", currentProduct.isoCurrencyCode)});
}
