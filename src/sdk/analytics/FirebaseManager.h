#pragma once
// FirebaseManager: the SDK's gateway to Firebase. A plain object created on first use, one per
// run (per engine). It starts the analytics service, registers the SDK's and the game's Remote
// Config defaults, fetches and applies the remote values to the hub's switches, counts sessions
// ("SDKsessionNumber" in the store) and sends the custom, level, ad and purchase events.
// The hub drives the start-up (InitializeFirebase) and forwards the game's analytics and remote
// value calls; the ad managers send their ad events; ByteBrew's values reach UpdateAdTimer.
//
// Every completion of the service is handled on the main thread; values are applied once per run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Analytics.h"
#include "platform/Firebase.h"
#include "platform/Lifetime.h"
#include "sdk/analytics/AnalyticsEnums.h"

class GooglePlayReviewManager;
class Zentrova;

class FirebaseManager {
public:
  static constexpr const char* kSessionNumberKey = "SDKsessionNumber";
  static constexpr double kFetchCacheExpirationSeconds = 12 * 60 * 60;

  // The instance of the current run (RunContext); created on first use, gone with the engine.
  static FirebaseManager& Instance();

  std::optional<RemoteDefaults> defaults;
  bool _FirebaseOkToUse = false;
  std::int32_t SDKsessionNumber = 0;
  std::int32_t SDKSessionNumberToShowOpenAdFrom = 0;
  std::int32_t currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  std::function<void(RemoteDefaults&)> customRemoteValuesFuntion;
  std::function<void()> setGameLogicRemoteValuesFuntion;

  void log(const std::string& msg);

  // Remote configuration and the session counter. InitializeFirebase counts the session at
  // once and finishes asynchronously over a few frames.
  void InitializeFirebase();
  void setFirebaseRemoteValuesGameLogicFN(std::function<void(RemoteDefaults&)> _customRemoteValuesFuntion,
                                          std::function<void()> GameLogicRemoteValuesFuntion);
  void callFirebaseCustomDefaults();
  // The SDK's Firebase keys of TuningValues, in its order, each with its default: the hub's switch
  // as it stands where the key has one, the review manager's setting (`inAppReview`), else the
  // table's value. The start-up registers them; a tool outside a run passes no hub, and the
  // switches read as the table says the first run sets them.
  static RemoteDefaults SdkDefaults(const Zentrova* hub, bool inAppReview);
  // Applies the active remote values (or the registered defaults) to the hub; `fetchTask` is
  // complete, whatever its outcome.
  void FetchComplete(const FirebaseTask& fetchTask);
  std::int64_t getRemoteLong(const std::string& key, std::int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);
  // Takes the interstitial interval from ByteBrew's values into the hub.
  void UpdateAdTimer();
  bool isFirebaseOkToUse() const { return _FirebaseOkToUse; }
  // Whether this session may show app-open ads (the session gate of the pacing rules).
  bool shouldShowOpenAdsBasedOnSessionNo();

  // Analytics events.
  void logEvent(const std::string& eventName, bool progression);
  void logEventWithStringValueParameter(const std::string& eventName, const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     std::int32_t parameterValue);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, std::int32_t LevelNumber,
                           LevelFailReason levelFailReason);
  // `admobData` is required with AdPaid.
  void logAdmobData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                    const AdValue* admobData);
  // `maxAdData` is required except with AdRequest.
  void logMaxAdData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                    const MaxAdInfo* maxAdData);
  void logPurchaseData(const InAppProduct& currentProduct);

private:
  FirebaseManager() = default;

  void OnDependencies(DependencyStatus status);
  void StartAds();
  // The analytics guards; logs `notReady` when the service is not usable.
  bool CanSend(const char* notReady);
  // Reads an integer key into an int32 field; an out-of-range value keeps the registered default.
  std::int32_t ReadInt32(const std::string& key);

  // Completions do nothing once the manager of an engine that is gone was destroyed.
  Lifetime lifetime_;
};
