#pragma once
// Zentrova: the hub of the monetization and analytics SDK. One long-lived component, placed in
// the splash scene beside the ad format managers, the trackers and the review manager, and kept
// across scene loads. It owns the SDK's configuration (ad unit ids, per-format network choice,
// remote-configurable switches) and the ad state the managers share; it runs the start-up
// sequence (consent, its own initialisation, the analytics service, which it starts, and with it
// the ad networks, only once consent allows ads); it is the facade the game's
// bridges call to show ads, log events, read remote values and ask for a review; it paces
// interstitials, pauses app-open ads, follows focus and scene changes and gates requests on
// connectivity; and every SDK component logs through its `log`.
//
// Everything runs on the main thread. Completions of outside services and requests that start
// work elsewhere only set the request flags, which Update serves in the next frame.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/GooglePlay.h"
#include "platform/Routine.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/ads/BannerTypes.h"

class InterestitialsManager;
class Object;
class RunContext;

class Zentrova : public Component {
public:
  // Integration settings (set by the scene builder; the code never writes them except where noted).
  std::string sdkVersion = "Zentrovix_2_6";
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  bool GetValuesFromFirebase = false;  // cleared when the analytics service cannot start
  bool EnableLogs = false;             // overwritten by the remote configuration
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  std::string AdmobOpenAdID, AdmobBannerID, AdmobBigBannerID, AdmobInterID, AdmobRVideoID, AdmobRVInterID;
  std::string ApplovinSDKKey, ApplovinOpenAdID, ApplovinBannerUnitID, ApplovinBigBannerUnitID,
      ApplovoinInterestitialUnitID, ApplovoinRewardedVideoUnitID;
  Object* OpenAdBG = nullptr;
  Object* RateUsDialog = nullptr;
  Object* NoInternetDialog = nullptr;
  Object* RVInterObj = nullptr;

  // The remote-configurable switches as the first run sets them, before the remote configuration
  // overwrites them: the defaults of their Remote Config keys (FirebaseManager::SdkDefaults).
  struct StartSwitches {
    bool DoubleBannerAds = false;
    bool EnableOpenAds = true;
    bool ShowMultipleOpenAds = false;
    float maxWaitToShowOpenAd = 10;
    bool EnableNoInternetCheck = false;
    bool EnableQualityControl = false;
    bool EnableForceUpdate = false;
    bool isTestModeEnabled = true;
    bool enableFirebaseLogs = true;
    std::int32_t UserReviewLevelNo = 3;
    bool isBannerAdmob = false;
    bool isBannerAdaptive = true;
    bool isOpenAdsAdmob = false;
    std::int32_t adTimerInter = 0;
  };

  // Remote-configurable switches (reset at the first run, then set by the remote configuration).
  bool DoubleBannerAds = false;
  bool EnableOpenAds = true;
  bool ShowMultipleOpenAds = true;
  float maxWaitToShowOpenAd = 10;
  bool EnableNoInternetCheck = false;
  bool EnableQualityControl = false;
  bool EnableForceUpdate = true;
  bool isTestModeEnabled = false;
  bool enableFirebaseLogs = true;
  std::int32_t UserReviewLevelNo = 3;
  bool isBannerAdmob = false;
  bool isBannerAdaptive = true;
  bool isBannerCollapseable = false;
  bool areIntertitialsAdmob = false;
  bool areRewardedAdmob = false;
  bool isRVInterAdmob = false;
  bool isOpenAdsAdmob = false;
  std::int32_t adTimerInter = 0;

  // Runtime state shared with the ad managers.
  std::string Placeholder_Banner = "default", Placeholder_BigBanner = "default", Placeholder_Inter = "default",
              Placeholder_RV = "default", Placeholder_RVInter = "default", Placeholder_OpenAd = "default",
              Placeholder_inAppPurchase = "default";
  bool _collapseableBanner = false;
  bool _adaptiveBanner = false;
  bool _areAdsRemoved = false;
  bool AdShowingAtTheMoment = false;
  // The game's ad-loading screen is up: an interstitial is on its way. Set by the ads bridge as
  // it shows and hides the screen; an app-open ad gives way to it.
  bool AdLoadingScreenUp = false;
  bool isBannerClicked = false;
  std::string currentActiveSceneName;
  DateTime lastAdShownTime;
  bool AdsSDKInitialized = false;
  bool SDKInitCallSent = false;
  bool AdmobSDKInitialized = false;
  bool bannerCalledBeforeInit = false;
  bool bannerHideCallSent = false;
  bool bigBannerHideCallSent = false;
  bool bannerBeingShown = false;
  bool BigbannerBeingShown = false;
  bool BannerShown = false;
  bool OpenAdCheck_BannerBeingShown = false;
  bool OpenAdCheck_BigBannerBeingShown = false;
  bool pauseOpenAds = false;
  RoutineHandle OpenAdWaitCoroutineTemp;
  std::function<void()> SDKInitSuccessCallback;
  bool StartFirebaseInitialization = false;
  bool pleaseRemoveAds = false;
  bool flg_openGoogleReviewDialog = false;
  bool value = false;    // the first run has called initZentrova
  bool runOnce = false;  // initAdsSDKs has run
  bool logOnce = true;   // the logging-off notice is still to be written

  // App-update check state.
  GooglePlay* appUpdateManager = nullptr;
  RoutineHandle UpdateCheckCoroutine;
  std::optional<AppUpdateInfo> appUpdateInfoResult;
  AppUpdateOptions appUpdateOptions;

  // Persisted keys.
  static constexpr const char* kRemoveAdsKey = "RemoveAds";
  static constexpr const char* kUserReviewedKey = "userhasreviewed";
  static constexpr const char* kInAppPurchasedKey = "OneInappPurchased";

  Zentrova();
  ~Zentrova() override;

  // The run's registered hub (kept in RunContext). With none registered, the run's oldest live
  // hub is registered and its object kept across scene loads; nullptr when the run has no hub.
  static Zentrova* Instance();
  // As Instance(), writing `noHub` to the error log when there is no hub: the one guard of the
  // SDK operations that cannot do without one.
  static Zentrova* InstanceOrLog(const char* noHub);

  // Start-up.
  void initZentrova(AdmobAdPosition AdmobBannerPosition, MaxBannerPosition bannerPosition);
  void initAdsSDKs();
  bool isSDKInitialized() const { return AdsSDKInitialized; }
  void setSDKInitCallback(std::function<void()> _sdkInitCallBack);
  void setFirebaseRemoteFuntionsForGameLogic(std::function<void(RemoteDefaults&)> _customRemoteValuesFuntion,
                                             std::function<void()> PullGameLogicRemoteFuntion);
  // The analytics service starts in the next frame.
  void StartFirebaseInitializations();

  // Banners.
  void ShowBanner(const std::string& BannerAdPlaceholderName, AdmobAdSize AdmobAdsize, AdmobAdPosition AdmobAdPosition,
                  MaxBannerPosition bannerPosition, bool collapsableBanner, bool adaptiveBanner);
  void showBigBanner(const std::string& BannerAdPlaceholderName, AdmobAdPosition AdmobAdPosition,
                     MaxBannerPosition bannerPosition);
  void hideBanner();
  void hideBigBanner();
  bool canShowDoubleBanners() const { return DoubleBannerAds; }

  // Full-screen ads.
  bool ShowInterestitial(const std::string& placeHolderName, std::function<void()> interAdClosed);
  bool ShowInterestitial_(const std::string& placeHolderName, std::function<void()> interAdClosed);
  void showRVInter(const std::string& placeHolderName, std::function<void()> rewardedAdCompleted,
                   std::function<void()> rewardedFailedCallback);
  void showRewardedVideoAds(const std::string& placeHolderName, std::function<void()> rewardedAdCompleted,
                            std::function<void()> rewardedFailedCallback);
  bool isRewardedVideoAvailable();
  bool isInterestitialAvailable();
  bool isRewardedInterestitialAvailble();
  void enabelRVInterAds();

  // Consent. Ads are requested only while the consent service says they may be: the facade
  // refuses every show and availability query (with a log line) while it does not.
  bool canRequestAds() const;
  // The consent service asks for an entry point to the privacy options (the menu's "Privacy").
  bool isPrivacyOptionsRequired() const;
  // Opens the privacy options form. Its answer takes effect once it closes: a consent given
  // there starts analytics and the ad networks if consent had held them back in this run; a
  // consent withdrawn hides the banners and stops new ad requests. MAX and analytics hear the
  // new consent either way.
  void showPrivacyOptionsForm();

  // Ads removal: reads the store; removeAds takes effect in the next frame and persists.
  bool areAdsRemoved() const;
  void removeAds();

  // Analytics, forwarded to FirebaseManager.
  void logEvent(const std::string& eventName);
  void logEventWithStringValueParameter(const std::string& eventName, const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     std::int32_t parameterValue);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, std::int32_t LevelNumber,
                           LevelFailReason levelFailReason);

  // Remote values, forwarded to FirebaseManager.
  std::int64_t getRemoteLong(const std::string& key, std::int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);
  std::int32_t getSessionNumber();

  // Review and update.
  void setUserReviewValue(std::int32_t value);
  std::int32_t getUserReviewValue() const;
  bool ShowRateUsDialog(std::int32_t currentGameLevel);
  // The store review is launched in the next frame.
  void openReviewDialogByGoogle();
  void startCheckingForAnUpdate();

  // Pacing and app state (ZentrovaPacing.cpp).
  bool canShowInterBecauseOfTimeCheck();
  void pauseOpenAdsTemporarily();
  void enableOpenAdsWhichWereTemporarilyPaused();
  bool isOpenAdsPaused() const { return pauseOpenAds; }
  bool isInternetAvailable();
  void OnSceneLoaded(const std::string& sceneName);

  // Logging.
  void log(const std::string& msg);
  void LogException(const std::exception* e, const std::string& msg = "");

  // Seconds the release timer keeps app-open ads paused after the latest release call.
  static constexpr double kOpenAdPauseSeconds = 15;

protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

private:
  void Register();
  bool IsRegistered() const;
  void NotInitializedStop();
  InterestitialsManager* InterstitialManagerOrLog();
  void StartConsent();
  void OnConsentInfoUpdated(const std::optional<std::string>& error);
  void OnConsentFormDismissed(const std::optional<std::string>& formError);
  void OnPrivacyOptionsFormDismissed(const std::optional<std::string>& error);
  // Served by Update: analytics (and after it the ad networks) start only with consent for ads.
  void StartAnalyticsIfConsentAllows();
  // After a change of answer: MAX's user-consent flag and analytics' consent mode, from the
  // consent service.
  void TellServicesTheConsent();
  // True when consent lets ads be requested; otherwise logs that `refused` and answers false.
  bool ConsentAllowsAds(const std::string& refused);
  Routine pauseOpenAdTemp();
  Routine CheckForUpdate();
  Routine StartFlexibleUpdate();
  Routine CompleteFlexibleUpdate();

  RunContext* run_;  // the run this hub was created in, which keeps the list of its hubs
  bool analyticsStarted_ = false;  // StartAnalyticsIfConsentAllows has started the analytics service
  Connection sceneLoaded_;         // made in Start, dropped when the hub becomes inactive
};
