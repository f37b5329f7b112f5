/*
 * Serves as the single point through which the program drives the SDK: it gathers consent, starts
 * analytics, and passes ad, event, remote-value, review and update requests on to the managers
 * that carry them out. Start loads the switches, asks for consent and initialises without waiting
 * for the answer. Consent callbacks and some facade calls only raise flags, which Update lowers
 * and acts on in the frame step. Calls that show an ad check consent before they reach a manager,
 * and most also need initialisation to have run. One hub is registered in the run's context, and
 * Start does nothing on a second one.
 */
#include "sdk/hub/Zentrova.h"

#include "platform/AndroidBridge.h"
#include "platform/AppLovinMax.h"
#include "platform/Application.h"
#include "platform/ConsentService.h"
#include "platform/Firebase.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Pending.h"
#include "platform/Prefs.h"
#include "platform/RunContext.h"
#include "platform/SceneManager.h"
#include "sdk/review/GooglePlayReviewManager.h"
#include "sdk/ads/AdmobBanners.h"
#include "sdk/ads/AdmobRVInter.h"
#include "sdk/ads/InterestitialsManager.h"
#include "sdk/ads/MaxBanners.h"
#include "sdk/ads/RVManager.h"

namespace {
constexpr const char* kNotInitialized = "!!!!SDK is not Initialized. Make sure you have called init funtion.!!!";

DateTime Now() { return Clock::Utc(); }

// Analytics' consent mode: every kind granted while consent lets ads be requested, else none.
AnalyticsConsent ConsentMode(bool allowed) {
  AnalyticsConsent consent;
  // One answer sets all four kinds together, so ConsentMode(false) withdraws analytics storage as
  // well as the three ad kinds.
  consent.analyticsStorage = consent.adStorage = consent.adUserData = consent.adPersonalization = allowed;
  return consent;
}
}  // namespace

// The hub joins the live list on construction, before it wakes, so Instance can find it even when
// another component asks first.
Zentrova::Zentrova() : lastAdShownTime(Now()), run_(&RunContext::Current()) { run_->hubs.Join(this); }

Zentrova::~Zentrova() {
  // Leaves through the stored run_ and not RunContext::Current(), so the hub comes off the list it
  // joined even if another run is current by now.
  run_->hubs.Leave(this);
}

// Returns the registered hub, or else registers the first live one it finds and returns that, so
// asking can itself settle which hub the run uses. The result is nullptr when no usable hub
// exists.
Zentrova* Zentrova::Instance() {
  RunContext::OneOf& hubs = RunContext::Current().hubs;
  if (hubs.registered) return static_cast<Zentrova*>(hubs.registered);
  for (Component* c : hubs.live) {
    // A component can still be on the live list when its object is gone or already destroyed; such
    // a hub must not be registered.
    if (c->GetObject() && !c->GetObject()->IsDestroyed()) {
      auto* hub = static_cast<Zentrova*>(c);
      hub->Register();
      return hub;
    }
  }
  return nullptr;
}

// The message only goes to the error log; callers must still test the result for nullptr.
Zentrova* Zentrova::InstanceOrLog(const char* noHub) {
  Zentrova* hub = Instance();
  if (!hub) Log::Error(noHub);
  return hub;
}

// Overwrites whatever was registered without looking, so callers check first that the place is
// free. The object is then kept across scene loads, because the facade has to outlive the splash
// scene.
void Zentrova::Register() {
  run_->hubs.registered = this;
  Object::DontDestroyOnLoad(GetObject());
}

bool Zentrova::IsRegistered() const { return run_->hubs.registered == this; }

// Three cases arise: no hub is registered and this one takes the place; Instance registered this
// one before it woke and nothing is left to do; or another hub holds the place and this one is
// only reported. In the last case the component stays alive, which is why Start checks again.
void Zentrova::Awake() {
  if (!run_->hubs.registered) {
    Register();
    return;
  }
  if (!IsRegistered())
    Log::Error("A second Zentrova hub on \"" + Name() + "\" is ignored: the SDK has one hub per run.");
}

// ---- First run and initialisation -------------------------------------------------------------

void Zentrova::Start() {
  // A second hub must not run start-up a second time (consent, initialisation, analytics).
  if (!IsRegistered()) return;

  log("Start Method Called.");
  currentActiveSceneName = SplashSceneName;
  // The handler captures this, so the connection is kept in sceneLoaded_ for OnDisable to cut.
  sceneLoaded_ = SceneManager::AddSceneLoaded([this](const std::string& scene) { OnSceneLoaded(scene); });
  Application::Current().SetSleepTimeout(Application::kNeverSleep);

  // Values put on these fields before Start are overwritten by the defaults of StartSwitches.
  // Change a switch there, or after this block has run.
  const StartSwitches start;
  DoubleBannerAds = start.DoubleBannerAds;
  EnableOpenAds = start.EnableOpenAds;
  ShowMultipleOpenAds = start.ShowMultipleOpenAds;
  maxWaitToShowOpenAd = start.maxWaitToShowOpenAd;
  EnableNoInternetCheck = start.EnableNoInternetCheck;
  EnableQualityControl = start.EnableQualityControl;
  EnableForceUpdate = start.EnableForceUpdate;
  isTestModeEnabled = start.isTestModeEnabled;
  enableFirebaseLogs = start.enableFirebaseLogs;
  UserReviewLevelNo = start.UserReviewLevelNo;
  isBannerAdmob = start.isBannerAdmob;
  isBannerAdaptive = start.isBannerAdaptive;
  isOpenAdsAdmob = start.isOpenAdsAdmob;
  adTimerInter = start.adTimerInter;
  // The run's state is cleared before initZentrova is called below, because initAdsSDKs sets
  // AdsSDKInitialized and SDKInitCallSent to true and a later reset would undo that.
  AdShowingAtTheMoment = false;
  AdsSDKInitialized = false;
  SDKInitCallSent = false;
  bannerCalledBeforeInit = false;
  bannerHideCallSent = false;
  bigBannerHideCallSent = false;
  bannerBeingShown = false;
  BigbannerBeingShown = false;
  OpenAdCheck_BannerBeingShown = false;
  OpenAdCheck_BigBannerBeingShown = false;
  lastAdShownTime = Now();

  // A copy of the stored preference; Update sets it to true when ads are removed during the run.
  _areAdsRemoved = areAdsRemoved();
  StartConsent();

  // This flag is not among those reset above, so once it is set Start does not initialise again.
  if (!value) {
    value = true;
    initZentrova(AdmobAdPosition::Bottom, MaxBannerPosition::BottomCenter);
  }
}

// The positions are stored on both networks' managers before initAdsSDKs, which reads them back
// for the first banner. A missing manager is skipped, and initAdsSDKs then uses its own defaults.
void Zentrova::initZentrova(AdmobAdPosition AdmobBannerPosition, MaxBannerPosition bannerPosition) {
  Log::Debug("SDK VERSION: " + sdkVersion);
  if (MaxBanners* max = MaxBanners::Instance()) max->CurrentSimpleBannerPosition = bannerPosition;
  if (AdmobBanners* admob = AdmobBanners::Instance()) {
    admob->CurrentSimpleBannerPosition = AdmobBannerPosition;
    admob->CurrentSimpleBannerSize = AdmobAdSize::Banner();
  }
  initAdsSDKs();
}

// Does its work once per runOnce. A later initZentrova call still changes the stored banner
// positions, but everything below is skipped.
void Zentrova::initAdsSDKs() {
  if (runOnce) return;
  if (EnableQualityControl) {
    AndroidBridge::Current().CallStatic("QualityControl", "create");
    AndroidBridge::Current().CallStatic("QualityControl", "start");
    log("QC Started");
  }
  if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance())
    review->loadData();
  else
    log("GooglePlayReviewManager is missing; the in-app review is not prepared.");
  runOnce = true;
  logEventWithStringValueParameter("SDKInfo", "Version", sdkVersion);
  if (EnableForceUpdate)
    startCheckingForAnUpdate();
  else
    log("App Update is Disabled.");
  // From here the facade accepts calls: the interstitials and the medium rectangle test
  // AdsSDKInitialized, the rewarded formats test SDKInitCallSent. Both are set without waiting for
  // consent or a network, so they mean that initialisation was run, not that an ad can be loaded.
  SDKInitCallSent = true;
  AdsSDKInitialized = true;

  if (EnableBannerOnInit || bannerCalledBeforeInit) {
    AdmobBanners* admob = AdmobBanners::Instance();
    MaxBanners* max = MaxBanners::Instance();
    // ShowBanner still applies its own internet and consent checks, so on a first launch without
    // consent nothing appears here. With both managers missing, the arguments fall back to a
    // standard banner at the bottom, the same place Start asks for.
    ShowBanner(Placeholder_Banner, admob ? admob->CurrentSimpleBannerSize : AdmobAdSize::Banner(),
               admob ? admob->CurrentSimpleBannerPosition : AdmobAdPosition::Bottom,
               max ? max->CurrentSimpleBannerPosition : MaxBannerPosition::BottomCenter, false, true);
    bannerCalledBeforeInit = false;
    if (SDKInitSuccessCallback) SDKInitSuccessCallback();
    log("Show Banner Called Before Init.");
  }
}

void Zentrova::setSDKInitCallback(std::function<void()> _sdkInitCallBack) {
  SDKInitSuccessCallback = std::move(_sdkInitCallBack);
}

void Zentrova::setFirebaseRemoteFuntionsForGameLogic(std::function<void(RemoteDefaults&)> _customRemoteValuesFuntion,
                                                     std::function<void()> PullGameLogicRemoteFuntion) {
  FirebaseManager::Instance().setFirebaseRemoteValuesGameLogicFN(std::move(_customRemoteValuesFuntion),
                                                                 std::move(PullGameLogicRemoteFuntion));
}

// Raises the flag and leaves the consent check to Update. Several requests before the next frame
// count as one.
void Zentrova::StartFirebaseInitializations() { StartFirebaseInitialization = true; }

// ---- Consent ------------------------------------------------------------------------------------

void Zentrova::StartConsent() {
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = isChildDirected;
  ConsentService::Current().RequestConsentInfoUpdate(
      request, Guard([this](const std::optional<std::string>& error) { OnConsentInfoUpdated(error); }));
}

// Every way consent gathering ends asks for the analytics service; the per-frame step starts it
// only when the consent service says ads may be requested, so a failed update or a form error
// falls back on the consent the device kept from an earlier launch, not on starting regardless.
void Zentrova::OnConsentInfoUpdated(const std::optional<std::string>& error) {
  if (error) {
    log("Error in OnConsentInfoUpdated " + *error);
    StartFirebaseInitialization = true;
    return;
  }
  // The flag is not raised yet: OnConsentFormDismissed does that, so the user's answer is in
  // before Update asks whether ads are allowed.
  ConsentService::Current().LoadAndShowConsentFormIfRequired(
      Guard([this](const std::optional<std::string>& formError) { OnConsentFormDismissed(formError); }));
}

void Zentrova::OnConsentFormDismissed(const std::optional<std::string>& formError) {
  // Written straight to the error log, so it shows even with SDK logging off. The error does not
  // end the sequence; the flag is raised either way.
  if (formError) Log::Error(*formError);
  StartFirebaseInitialization = true;
}

// On refusal analyticsStarted_ stays false, which lets OnPrivacyOptionsFormDismissed try again if
// the user consents later in the run.
void Zentrova::StartAnalyticsIfConsentAllows() {
  if (!canRequestAds()) {
    log("Consent does not allow ads to be requested: analytics and the ad networks are not started.");
    return;
  }
  analyticsStarted_ = true;
  // Consent is set before Firebase is initialised, so analytics starts with the user's choice
  // already in place. The constant true is right here because canRequestAds has just been checked.
  Firebase::Current().SetConsent(ConsentMode(true));
  FirebaseManager::Instance().InitializeFirebase();
}

// Asks the consent service each time and keeps no copy, so a withdrawal counts from the very next
// facade call.
bool Zentrova::canRequestAds() const { return ConsentService::Current().CanRequestAds(); }

// True when the app has to offer the user a way to reopen the consent choices.
bool Zentrova::isPrivacyOptionsRequired() const {
  return ConsentService::Current().GetPrivacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required;
}

void Zentrova::showPrivacyOptionsForm() {
  log("Showing the privacy options form.");
  ConsentService::Current().ShowPrivacyOptionsForm(
      Guard([this](const std::optional<std::string>& error) { OnPrivacyOptionsFormDismissed(error); }));
}

// An error leaves everything as it was. Otherwise the services hear the current answer first,
// whether it was given or withdrawn, and only then are banners hidden or analytics started.
void Zentrova::OnPrivacyOptionsFormDismissed(const std::optional<std::string>& error) {
  if (error) {
    log("Privacy options form not shown: " + *error);
    return;
  }
  TellServicesTheConsent();
  if (!canRequestAds()) {
    // The consent service documents that ads must not be requested without consent: what is
    // loaded stays unshown, banners go, and the facade refuses from now on.
    log("Consent withdrawn in the privacy options: no new ad requests.");
    hideBanner();
    hideBigBanner();
    return;
  }
  log("Consent given in the privacy options: ads may be requested.");
  // Matters when consent was refused at launch: analytics was never started, so the flag sends
  // Update through the start now. If it is already running, the consent passed on above is enough.
  if (!analyticsStarted_) StartFirebaseInitialization = true;
}

void Zentrova::TellServicesTheConsent() {
  bool allowed = canRequestAds();
  Firebase::Current().SetConsent(ConsentMode(allowed));
  AppLovinMax::Current().SetHasUserConsent(allowed);
}

// The argument names the consequence and completes the log line: "the banner is not shown" gives
// "Consent does not allow ads to be requested: the banner is not shown."
bool Zentrova::ConsentAllowsAds(const std::string& refused) {
  if (canRequestAds()) return true;
  log("Consent does not allow ads to be requested: " + refused + ".");
  return false;
}

// ---- Per-frame step -----------------------------------------------------------------------------

void Zentrova::Update() {
  if (pleaseRemoveAds) {
    // Each flag in this method is lowered before its work is done, so one request runs once and a
    // request raised during the work is kept for the next frame.
    pleaseRemoveAds = false;
    // Stored in the preferences so that areAdsRemoved also answers true on later launches.
    Prefs::Current().SetInt(kRemoveAdsKey, 1);
    hideBanner();
    hideBigBanner();
    _areAdsRemoved = true;
  }
  if (StartFirebaseInitialization) {
    // When consent refuses, the flag stays down, so the check is not repeated every frame;
    // something has to raise it again.
    StartFirebaseInitialization = false;
    StartAnalyticsIfConsentAllows();
  }
  if (flg_openGoogleReviewDialog) {
    flg_openGoogleReviewDialog = false;
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance())
      review->ShowRateUsDialog();
    else
      log("GooglePlayReviewManager is missing; the store review cannot be launched.");
  }
}

// Ends the scene callbacks, whose handler holds a plain pointer to this hub.
void Zentrova::OnDisable() { sceneLoaded_.Disconnect(); }

// ---- Facade: banners ----------------------------------------------------------------------------

void Zentrova::ShowBanner(const std::string& BannerAdPlaceholderName, AdmobAdSize AdmobAdsize,
                          AdmobAdPosition AdmobAdPosition, MaxBannerPosition bannerPosition, bool collapsableBanner,
                          bool adaptiveBanner) {
  // The request is recorded before any check, so a refused banner still leaves its name behind,
  // and initAdsSDKs reuses that name. Initialisation is not tested here: an early call does not
  // quit the application as an early showBigBanner does.
  Placeholder_Banner = BannerAdPlaceholderName;
  _collapseableBanner = collapsableBanner;
  _adaptiveBanner = adaptiveBanner;
  if (!isInternetAvailable()) return;
  if (!ConsentAllowsAds("the banner is not shown")) return;
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance())
      admob->ShowBanner(AdmobAdsize, AdmobAdPosition, collapsableBanner, _adaptiveBanner);
    else
      log("AdmobBanners is missing; the banner is not shown.");
  } else {
    if (MaxBanners* max = MaxBanners::Instance())
      max->ShowBanner(bannerPosition, _adaptiveBanner);
    else
      log("MaxBanners is missing; the banner is not shown.");
  }
}

void Zentrova::showBigBanner(const std::string& BannerAdPlaceholderName, AdmobAdPosition AdmobAdPosition,
                             MaxBannerPosition bannerPosition) {
  Placeholder_BigBanner = BannerAdPlaceholderName;
  // Calling this before initialisation quits the application. The internet is not checked here,
  // unlike in ShowBanner.
  if (!AdsSDKInitialized) {
    NotInitializedStop();
    return;
  }
  if (!ConsentAllowsAds("the medium rectangle is not shown")) return;
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance())
      admob->showBigBanner(AdmobAdPosition);
    else
      log("AdmobBanners is missing; the medium rectangle is not shown.");
  } else {
    if (MaxBanners* max = MaxBanners::Instance())
      max->showBigBanner(bannerPosition);
    else
      log("MaxBanners is missing; the medium rectangle is not shown.");
  }
}

// Neither consent nor the internet is checked, because hiding must work just after consent is
// withdrawn. The call goes to the network isBannerAdmob names now, so changing that switch while a
// banner is up would send the hide to the other network.
void Zentrova::hideBanner() {
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance()) admob->hideBanner();
  } else if (MaxBanners* max = MaxBanners::Instance()) {
    max->hideBanner();
  }
}

void Zentrova::hideBigBanner() {
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance()) admob->hideBigBanner();
  } else if (MaxBanners* max = MaxBanners::Instance()) {
    max->hideBigBanner();
  }
}

// ---- Facade: full-screen ads --------------------------------------------------------------------

// An integration error: written to the error log even with SDK logging off, since the
// application quits right after.
void Zentrova::NotInitializedStop() {
  Log::Error(std::string("Zentrova: ") + kNotInitialized);
  // Callers do not count on Quit to end the call: each returns straight after this method.
  Application::Current().Quit();
}

InterestitialsManager* Zentrova::InterstitialManagerOrLog() {
  InterestitialsManager* manager = InterestitialsManager::Instance();
  if (!manager) log("InterestitialsManager is missing; the interstitial is not shown.");
  return manager;
}

// Returns the manager's answer, or false when the hub refuses. After a refusal by the hub
// interAdClosed is dropped uncalled, so the caller has to go on by itself when it gets false.
bool Zentrova::ShowInterestitial(const std::string& placeHolderName, std::function<void()> interAdClosed) {
  Placeholder_Inter = placeHolderName;
  // Tested before initialisation, so an offline call made too early returns false and does not
  // quit the application.
  if (!isInternetAvailable()) return false;
  if (!AdsSDKInitialized) {
    NotInitializedStop();
    return false;
  }
  if (!ConsentAllowsAds("the interstitial is not shown")) return false;
  InterestitialsManager* manager = InterstitialManagerOrLog();
  return manager && manager->ShowInterestitial(std::move(interAdClosed));
}

// Differs from ShowInterestitial in skipping the internet check and in calling the manager's
// method of the same name. An early call therefore quits the application even when offline.
bool Zentrova::ShowInterestitial_(const std::string& placeHolderName, std::function<void()> interAdClosed) {
  Placeholder_Inter = placeHolderName;
  if (!AdsSDKInitialized) {
    NotInitializedStop();
    return false;
  }
  if (!ConsentAllowsAds("the interstitial is not shown")) return false;
  InterestitialsManager* manager = InterstitialManagerOrLog();
  return manager && manager->ShowInterestitial_(std::move(interAdClosed));
}

void Zentrova::showRVInter(const std::string& placeHolderName, std::function<void()> rewardedAdCompleted,
                           std::function<void()> rewardedFailedCallback) {
  Placeholder_RVInter = placeHolderName;
  if (!SDKInitCallSent) {
    NotInitializedStop();
    return;
  }
  if (!isInternetAvailable()) return;
  // Consent is checked only inside this branch, since showRewardedVideoAds makes its own check and
  // logs the refusal for the format really used.
  if (isRVInterAdmob) {
    if (!ConsentAllowsAds("the rewarded interstitial is not shown")) return;
    if (AdmobRVInter* manager = AdmobRVInter::Instance())
      manager->showAdmobRVInter(placeHolderName, std::move(rewardedAdCompleted), std::move(rewardedFailedCallback));
    else
      log("AdmobRVInter is missing; the rewarded interstitial is not shown.");
    return;
  }
  // Without the AdMob format a rewarded video stands in, with the same callbacks. The placeholder
  // name is then stored for both formats.
  showRewardedVideoAds(placeHolderName, std::move(rewardedAdCompleted), std::move(rewardedFailedCallback));
}

// When the hub refuses, neither callback is called from here. They are moved into the manager,
// which owns them from then on.
void Zentrova::showRewardedVideoAds(const std::string& placeHolderName, std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback) {
  Placeholder_RV = placeHolderName;
  if (!SDKInitCallSent) {
    NotInitializedStop();
    return;
  }
  if (!isInternetAvailable()) return;
  if (!ConsentAllowsAds("the rewarded video is not shown")) return;
  if (RVManager* manager = RVManager::Instance())
    manager->showRewardedVideoAds(std::move(rewardedAdCompleted), std::move(rewardedFailedCallback));
  else
    log("RVManager is missing; the rewarded video is not shown.");
}

// The three availability queries do not test initialisation, so asking early gives an answer and
// never quits the application. A refusal by consent goes through log on each call, which fills the
// log if a screen polls while logging is on.
bool Zentrova::isRewardedVideoAvailable() {
  if (!ConsentAllowsAds("no rewarded video is available")) return false;
  RVManager* manager = RVManager::Instance();
  return manager && manager->isRewardedVideoAdAvailable();
}

bool Zentrova::isInterestitialAvailable() {
  if (!ConsentAllowsAds("no interstitial is available")) return false;
  InterestitialsManager* manager = InterestitialsManager::Instance();
  return manager && manager->isInterestitialReadyToShow();
}

bool Zentrova::isRewardedInterestitialAvailble() {
  if (!ConsentAllowsAds("no rewarded interstitial is available")) return false;
  AdmobRVInter* manager = AdmobRVInter::Instance();
  return manager && manager->isRewardedIntertitialAvailable();
}

void Zentrova::enabelRVInterAds() {
  if (RVInterObj)
    RVInterObj->SetActive(true);
  else
    log("RVInterObj is not set; rewarded interstitials stay off.");
}

// ---- Facade: ads removal, analytics, remote values ----------------------------------------------

bool Zentrova::areAdsRemoved() const { return Prefs::Current().GetInt(kRemoveAdsKey, 0) == 1; }

// Takes effect in the next Update; until then areAdsRemoved still gives the stored answer and
// banners stay up.
void Zentrova::removeAds() { pleaseRemoveAds = true; }

void Zentrova::logEvent(const std::string& eventName) { FirebaseManager::Instance().logEvent(eventName, false); }

void Zentrova::logEventWithStringValueParameter(const std::string& eventName, const std::string& parameterName,
                                                const std::string& parameterValue) {
  FirebaseManager::Instance().logEventWithStringValueParameter(eventName, parameterName, parameterValue);
}

void Zentrova::logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                             std::int32_t parameterValue) {
  FirebaseManager::Instance().logEventWithIntValueParameter(eventName, parameterName, parameterValue);
}

void Zentrova::logLevelProgression(LevelStatus levelStatus, LevelType levelType, std::int32_t LevelNumber,
                                   LevelFailReason levelFailReason) {
  FirebaseManager::Instance().logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);
}

std::int64_t Zentrova::getRemoteLong(const std::string& key, std::int64_t DefaultValue) {
  return FirebaseManager::Instance().getRemoteLong(key, DefaultValue);
}

bool Zentrova::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  return FirebaseManager::Instance().getRemoteValuebool(key, DefaultValue);
}

double Zentrova::getValueDouble(const std::string& key, double DefaultValue) {
  return FirebaseManager::Instance().getValueDouble(key, DefaultValue);
}

std::string Zentrova::getValueString(const std::string& key, const std::string& DefaultValue) {
  return FirebaseManager::Instance().getValueString(key, DefaultValue);
}

std::int32_t Zentrova::getSessionNumber() { return FirebaseManager::Instance().SDKsessionNumber; }

// ---- Review and update --------------------------------------------------------------------------

void Zentrova::setUserReviewValue(std::int32_t reviewed) { Prefs::Current().SetInt(kUserReviewedKey, reviewed); }

// Gives 0 when nothing was stored. ShowRateUsDialog takes any other value to mean that the user
// has already reviewed.
std::int32_t Zentrova::getUserReviewValue() const { return Prefs::Current().GetInt(kUserReviewedKey, 0); }

// Answers true only when reviews are enabled, none is recorded and the level equals
// UserReviewLevelNo exactly. With that set to 5, levels 4 and 6 both give false. Nothing is
// recorded here: until setUserReviewValue stores a non-zero value, the same level matches again.
bool Zentrova::ShowRateUsDialog(std::int32_t currentGameLevel) {
  GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  if (!review || !review->EnableInAppReview) {
    log("Review System is Disabled.");
    return false;
  }
  log("Review System is Enabled. Starting Review Logic.");
  if (getUserReviewValue() != 0) {
    log("Cannot Show Review, Already done by User.");
    return false;
  }
  if (currentGameLevel == UserReviewLevelNo) {
    log("Level Matched.Trying to Show Rating Dialog");
    if (RateUsDialog) RateUsDialog->SetActive(true);
    return true;
  }
  log("Level Not Matched.Rating Dialog will not be shown.");
  return false;
}

// Raises a flag; the store's review is launched from Update.
void Zentrova::openReviewDialogByGoogle() { flg_openGoogleReviewDialog = true; }

void Zentrova::startCheckingForAnUpdate() {
  appUpdateManager = &GooglePlay::Current();
  // UpdateCheckCoroutine holds whichever stage of the update is running, so stopping it first
  // keeps two chains from running side by side. The manager is set before the routine starts
  // because all three stages use it.
  StopRoutine(UpdateCheckCoroutine);
  UpdateCheckCoroutine = StartRoutine(CheckForUpdate());
}

// First of three stages: check, download, install. Each of the early exits only logs, and leaves
// the app on its present version.
Routine Zentrova::CheckForUpdate() {
  Pending<std::pair<AppUpdateErrorCode, AppUpdateInfo>> answer;
  appUpdateManager->GetAppUpdateInfo(answer.Completer());
  // The reply is held by value in the routine, so the references taken from it below stay valid
  // until it ends.
  const std::pair<AppUpdateErrorCode, AppUpdateInfo> reply = co_await answer;
  const AppUpdateErrorCode error = reply.first;
  const AppUpdateInfo& info = reply.second;
  if (error != AppUpdateErrorCode::NoError) {
    log(std::string("App Update Check Failed with Error: ") + AppUpdateErrorCodeName(error));
    co_return;
  }
  // Copied to the hub because the next stage is a separate routine and this one's reply is gone by
  // then.
  appUpdateInfoResult = info;
  // False keeps Google Play from deleting asset packs to make room for the update.
  appUpdateOptions = AppUpdateOptions::FlexibleAppUpdateOptions(false);
  // The number of days is optional; when absent it is logged as blank, not as 0.
  std::string staleness = info.clientVersionStalenessDays ? std::to_string(*info.clientVersionStalenessDays) : "";
  log("App Update Check is Successful.Starting Update Logic with Staneless Days: " + staleness + " and Priroty: " +
      std::to_string(info.updatePriority));
  // Google Play starts an update only when there is one and it allows that kind of update.
  if (info.updateAvailability != UpdateAvailability::UpdateAvailable) {
    log(std::string("No App Update to Start: ") + UpdateAvailabilityName(info.updateAvailability));
    co_return;
  }
  if (!info.IsUpdateTypeAllowed(appUpdateOptions)) {
    log("No App Update to Start: a flexible update is not allowed for this version.");
    co_return;
  }
  // The next stage replaces the stored handle, so a new check can still stop the chain at that
  // point.
  UpdateCheckCoroutine = StartRoutine(StartFlexibleUpdate());
}

// Reads appUpdateInfoResult without testing it, so it may be started only after CheckForUpdate has
// filled it.
Routine Zentrova::StartFlexibleUpdate() {
  std::shared_ptr<AppUpdateRequest> request = appUpdateManager->StartUpdate(*appUpdateInfoResult, appUpdateOptions);
  log("App Update Started.");
  // App-open ads stay paused until CompleteFlexibleUpdate lifts the pause, so a new exit added
  // below this line would have to lift it too.
  pauseOpenAdsTemporarily();
  while (request && !request->IsDone) co_await NextFrame();
  // Reached once the request is done, or at once when StartUpdate returned no request.
  log("App Update Finished.");
  UpdateCheckCoroutine = StartRoutine(CompleteFlexibleUpdate());
}

Routine Zentrova::CompleteFlexibleUpdate() {
  // The pause is lifted before the install, not after: a successful install restarts the app, and
  // the lines after the wait run only on failure.
  enableOpenAdsWhichWereTemporarilyPaused();
  // The service answers only when the install fails; a successful one restarts the app.
  Pending<AppUpdateErrorCode> failure;
  appUpdateManager->CompleteUpdate(failure.Completer());
  AppUpdateErrorCode error = co_await failure;
  // No test of the error is needed, since an answer here already means failure.
  log(std::string("Update Failed with Error: ") + AppUpdateErrorCodeName(error));
}

// ---- Logging ------------------------------------------------------------------------------------

void Zentrova::log(const std::string& msg) {
  if (EnableLogs) {
    Log::Debug("Zentrova: " + msg);
    return;
  }
  if (logOnce) {
    logOnce = false;
    Log::Debug("Zentrova: All Logs are Disabled");
  }
}

// Either part may be absent: an empty message or a null exception is left out. Both go through
// log, so they are silent when SDK logging is off.
void Zentrova::LogException(const std::exception* e, const std::string& msg) {
  if (!msg.empty()) log("Exception Helper Message: " + msg);
  if (e) log(std::string("Exception: ") + e->what());
}
