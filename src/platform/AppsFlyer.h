#pragma once
// AppsFlyer as the SDK uses it: start-up, its ad-revenue module, its purchase connector and the
// uninstall-measurement token. Zentrova_AppsFlyer calls it; services/AppsFlyerStandIn implements it.
#include <functional>
#include <map>
#include <string>

#include "platform/Connection.h"

enum class AppsFlyerMediationNetwork { GoogleAdMob, ApplovinMax };
enum class AppsFlyerStore { Google };

// Receiver of AppsFlyer's conversion callbacks.
class AppsFlyerConversionReceiver {
public:
  virtual ~AppsFlyerConversionReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AppsFlyer {
public:
  virtual ~AppsFlyer() = default;

  // The service of the current run (RunContext::appsFlyer); while that slot is empty, the run's
  // default AppsFlyerStandIn (services/AppsFlyerStandIn.h).
  static AppsFlyer& Current();

  virtual void SetIsDebug(bool debug) = 0;
  virtual void InitSDK(const std::string& devKey, const std::string& appId, AppsFlyerConversionReceiver* receiver) = 0;
  virtual void StartSDK() = 0;
  // AppsFlyer's own log.
  virtual void AFLog(const std::string& method, const std::string& text) = 0;
  // `handler` hears the status code of each request AppsFlyer makes, for as long as the returned
  // connection is kept; the connection may outlive the service.
  virtual Connection OnRequestResponse(std::function<void(int statusCode)> handler) = 0;
  virtual void UpdateServerUninstallToken(const std::string& token) = 0;

  // Ad-revenue module.
  virtual void StartAdRevenue() = 0;
  virtual void SetAdRevenueDebug(bool debug) = 0;
  virtual void LogAdRevenue(const std::string& monetizationNetwork, AppsFlyerMediationNetwork mediation,
                            double revenue, const std::string& currency,
                            const std::map<std::string, std::string>& additionalParameters) = 0;

  // Purchase connector.
  virtual void InitPurchaseConnector(AppsFlyerConversionReceiver* receiver, AppsFlyerStore store) = 0;
  virtual void SetPurchaseSandbox(bool sandbox) = 0;
  virtual void SetAutoLogPurchaseRevenue(bool autoRenewableSubscriptions, bool inAppPurchases) = 0;
  virtual void BuildPurchaseConnector() = 0;
  virtual void StartObservingTransactions() = 0;
  virtual void StopObservingTransactions() = 0;
};

inline const char* MediationNetworkName(AppsFlyerMediationNetwork network) {
  return network == AppsFlyerMediationNetwork::GoogleAdMob ? "GoogleAdMob" : "ApplovinMax";
}
