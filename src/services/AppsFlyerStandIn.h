#pragma once
// AppsFlyerStandIn: the in-process AppsFlyer. It records its start-up and module settings for
// tests, answers each start with a conversion callback and a request response (status 200) one
// frame later, writes ad revenue to the trace and the event log as "ad_revenue" (service
// "appsflyer") and prints AppsFlyer's own log lines to the debug log.
//
// AppSetup makes the run's instance from the "appsflyer" section of the services scenario; tests
// make their own. Either goes into the engine's RunContext; Default() is the run's instance an empty slot
// reads.
#include <string>

#include "platform/AppsFlyer.h"
#include "platform/Signal.h"
#include "services/StandIn.h"

class ServiceScenario;

class AppsFlyerStandIn : public StandIn<AppsFlyerStandIn, AppsFlyer, &RunContext::appsFlyer> {
public:
  struct Script {
    int statusCode = 200;
    std::string conversionData = R"({"af_status":"Organic"})";
    int frames = 1;
  };
  // What the SDK has set up so far.
  struct State {
    bool debug = false;
    bool initialised = false;
    bool started = false;
    std::string devKey;
    std::string appId;
    bool adRevenueStarted = false;
    bool adRevenueDebug = false;
    bool connectorInitialised = false;
    bool sandbox = false;
    bool autoLogSubscriptions = false;
    bool autoLogInAppPurchases = false;
    bool connectorBuilt = false;
    bool observing = false;
    std::string uninstallToken;
  };

  AppsFlyerStandIn() = default;
  explicit AppsFlyerStandIn(Script script) : script_(std::move(script)) {}

  // Reads the "appsflyer" section: {"statusCode": n, "conversionData": text, "frames": n}.
  static Script ScriptFrom(const ServiceScenario& scenario);

  const State& state() const { return state_; }

  void SetIsDebug(bool debug) override { state_.debug = debug; }
  void InitSDK(const std::string& devKey, const std::string& appId, AppsFlyerConversionReceiver* receiver) override;
  void StartSDK() override;
  void AFLog(const std::string& method, const std::string& text) override;
  Connection OnRequestResponse(std::function<void(int)> handler) override;
  void UpdateServerUninstallToken(const std::string& token) override;
  void StartAdRevenue() override { state_.adRevenueStarted = true; }
  void SetAdRevenueDebug(bool debug) override { state_.adRevenueDebug = debug; }
  void LogAdRevenue(const std::string& monetizationNetwork, AppsFlyerMediationNetwork mediation, double revenue,
                    const std::string& currency, const std::map<std::string, std::string>& additionalParameters) override;
  void InitPurchaseConnector(AppsFlyerConversionReceiver* receiver, AppsFlyerStore store) override;
  void SetPurchaseSandbox(bool sandbox) override { state_.sandbox = sandbox; }
  void SetAutoLogPurchaseRevenue(bool autoRenewableSubscriptions, bool inAppPurchases) override;
  void BuildPurchaseConnector() override { state_.connectorBuilt = true; }
  void StartObservingTransactions() override { state_.observing = true; }
  void StopObservingTransactions() override { state_.observing = false; }

private:
  Script script_;
  State state_;
  AppsFlyerConversionReceiver* receiver_ = nullptr;
  Signal<int> requestResponse_;
};
