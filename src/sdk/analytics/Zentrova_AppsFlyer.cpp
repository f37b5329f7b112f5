/*
 * Starts AppsFlyer and its purchase connector, reports ad revenue to it and keeps the conversion
 * data it sends back. Awake marks the tracker as placed in a scene and claims the run's slot;
 * initAppsFlyer, called at the end of the Firebase start-up, refuses to run without that mark.
 * Revenue reports need both steps done and are dropped, not queued, before then.
 */
#include "sdk/analytics/Zentrova_AppsFlyer.h"

#include <nlohmann/json.hpp>

#include "platform/Firebase.h"
#include "platform/Object.h"
#include "platform/RunContext.h"
#include "sdk/analytics/TrackerSlot.h"
#include "sdk/hub/Zentrova.h"

namespace {
using AppsFlyerSlot =
    TrackerSlot<Zentrova_AppsFlyer, &RunContext::appsFlyerTracker, &RunContext::plainAppsFlyerTracker>;

// Without a hub, test mode counts as off.
bool TestMode() {
  Zentrova* hub = Zentrova::Instance();
  return hub && hub->isTestModeEnabled;
}
}  // namespace

Zentrova_AppsFlyer::Zentrova_AppsFlyer() : run_(&RunContext::Current()) {}

Zentrova_AppsFlyer::~Zentrova_AppsFlyer() { AppsFlyerSlot::Leave(*run_, this); }

Zentrova_AppsFlyer& Zentrova_AppsFlyer::Instance() { return AppsFlyerSlot::Instance(); }

void Zentrova_AppsFlyer::Awake() {
  // Set before the slot is claimed, so it also marks a tracker that finds the slot taken.
  ObjAddedToScene = true;
  if (!AppsFlyerSlot::Wake(*run_, this)) return;
  // Only the tracker that won the slot is kept across scene loads, and only if its object has no
  // parent.
  if (GetObject() && !GetObject()->Parent()) Object::DontDestroyOnLoad(GetObject());
}

void Zentrova_AppsFlyer::Start() {
  // True means nothing more is to be connected. initAppsFlyer sets it as well, so a Start that
  // runs afterwards connects nothing.
  if (callbackNotSet) return;
  callbackNotSet = true;
  requestResponse_ =
      AppsFlyer::Current().OnRequestResponse([this](int statusCode) { AppsFlyerOnRequestResponse(statusCode); });
}

void Zentrova_AppsFlyer::OnDestroy() {
  // Both handlers capture `this`, so they are cut before the object goes. The destructor's second
  // Leave changes nothing, because the slot is cleared only while it names this tracker.
  requestResponse_.Disconnect();
  tokenReceived_.Disconnect();
  AppsFlyerSlot::Leave(*run_, this);
}

void Zentrova_AppsFlyer::log(const std::string& msg) {
  if (Zentrova* hub = Zentrova::Instance()) hub->log(msg);
}

void Zentrova_AppsFlyer::initAppsFlyer(bool firebaseAvailable) {
  if (!ObjAddedToScene) {
    log("AppsFlyer Obj is Not Added to Scene.");
    return;
  }
  AppsFlyer& appsFlyer = AppsFlyer::Current();
  bool testMode = TestMode();
  callbackNotSet = true;
  // Debug mode is set before the SDK starts, so it covers the start itself. The purchase
  // connector's sandbox and logging options must be set between its Init and Build calls, as Build
  // takes them over.
  appsFlyer.SetIsDebug(testMode);
  appsFlyer.InitSDK(AppsFlyerDevKey, ItunesID, this);
  appsFlyer.StartSDK();
  appsFlyer.StartAdRevenue();
  appsFlyer.SetAdRevenueDebug(testMode);
  appsFlyer.InitPurchaseConnector(this, AppsFlyerStore::Google);
  appsFlyer.SetPurchaseSandbox(testMode);
  appsFlyer.SetAutoLogPurchaseRevenue(true, true);
  appsFlyer.BuildPurchaseConnector();
  // Skipped when Firebase's dependencies failed, since no token can be expected then.
  if (firebaseAvailable)
    tokenReceived_ = Firebase::Current().TokenReceived([this](const std::string& token) { OnTokenReceived(token); });
  AppsFlyerInit_Sent = true;
}

bool Zentrova_AppsFlyer::CanTrack() {
  if (AppsFlyerInit_Sent && ObjAddedToScene) return true;
  log("Either AppsFlyer SDK is not Inited or AppsFlyer Zentrova Obj is Not Placed in Scene");
  return false;
}

void Zentrova_AppsFlyer::trackMaxRevenue(const MaxAdInfo& impressionData) {
  if (!CanTrack()) return;
  // The JSON dump writes the shortest exact form: 0.0125 stays 0.0125, where std::to_string would
  // give 0.012500.
  log("START.......AF,Rev," + nlohmann::json(impressionData.Revenue).dump());
  AppsFlyer::Current().LogAdRevenue(impressionData.NetworkName, AppsFlyerMediationNetwork::ApplovinMax,
                                    impressionData.Revenue, "USD",
                                    {{"ad_unit", impressionData.AdUnitIdentifier}, {"ad_type", impressionData.AdFormat}});
}

void Zentrova_AppsFlyer::trackAdmobRevenue(const AdValue& adValue) {
  if (!CanTrack()) return;
  // The currency comes with the value, whereas MAX revenue is always reported in USD.
  AppsFlyer::Current().LogAdRevenue("Admob", AppsFlyerMediationNetwork::GoogleAdMob, adValue.Units(),
                                    adValue.CurrencyCode, {});
}

// These two pass straight through, without the CanTrack check.
void Zentrova_AppsFlyer::startObservingTransactions() { AppsFlyer::Current().StartObservingTransactions(); }
void Zentrova_AppsFlyer::stopObservingTransactions() { AppsFlyer::Current().StopObservingTransactions(); }

void Zentrova_AppsFlyer::AppsFlyerOnRequestResponse(int statusCode) {
  AppsFlyer::Current().AFLog("AppsFlyerOnRequestResponse", " status code " + std::to_string(statusCode));
  log("AppsFlyerOnRequestResponse status code " + std::to_string(statusCode));
}

void Zentrova_AppsFlyer::OnTokenReceived(const std::string& token) {
  AppsFlyer::Current().UpdateServerUninstallToken(token);
}

void Zentrova_AppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
  AppsFlyer::Current().AFLog("onConversionDataSuccess", conversionData);
  // Cleared first, so data that does not parse to an object leaves the map empty rather than
  // stale. Parsing runs with exceptions off and yields a discarded value on bad input, which
  // is_object rejects.
  conversionData_.clear();
  nlohmann::json parsed = nlohmann::json::parse(conversionData, nullptr, false);
  if (!parsed.is_object()) return;
  // Strings are stored without quotes, other values as their JSON text: {\"a\":\"x\",\"b\":3}
  // gives x and 3.
  for (const auto& [key, value] : parsed.items())
    conversionData_[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

void Zentrova_AppsFlyer::onConversionDataFail(const std::string& error) {
  AppsFlyer::Current().AFLog("onConversionDataFail", error);
}

void Zentrova_AppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
  AppsFlyer::Current().AFLog("onAppOpenAttribution: This method was replaced by UDL. This is a fake call.",
                             attributionData);
}

void Zentrova_AppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
  AppsFlyer::Current().AFLog("onAppOpenAttributionFailure: This method was replaced by UDL. This is a fake call.",
                             error);
}
