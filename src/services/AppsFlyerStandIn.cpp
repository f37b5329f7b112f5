#include "services/AppsFlyerStandIn.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/RunContext.h"
#include "services/EventLog.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceScenario.h"

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000;
}  // namespace

AppsFlyer& AppsFlyer::Current() { return AppsFlyerStandIn::InUse(); }

AppsFlyerStandIn::Script AppsFlyerStandIn::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto section = scenario.Get("appsflyer");
  s.statusCode = static_cast<int>(section.Int("statusCode", s.statusCode, 100, 599));
  s.conversionData = section.String("conversionData", s.conversionData);
  s.frames = static_cast<int>(section.Int("frames", s.frames, 1, kMaxFrames));
  return s;
}

void AppsFlyerStandIn::InitSDK(const std::string& devKey, const std::string& appId,
                               AppsFlyerConversionReceiver* receiver) {
  state_.initialised = true;
  state_.devKey = devKey;
  state_.appId = appId;
  receiver_ = receiver;
}

void AppsFlyerStandIn::StartSDK() {
  state_.started = true;
  Log::Debug("appsflyer: started");
  MainThreadQueue::Schedule(script_.frames, [this] {
    requestResponse_.Raise(script_.statusCode);
    if (receiver_) receiver_->onConversionDataSuccess(script_.conversionData);
  }, this);
}

void AppsFlyerStandIn::AFLog(const std::string& method, const std::string& text) {
  Log::Debug("AppsFlyer: " + method + ": " + text);
}

Connection AppsFlyerStandIn::OnRequestResponse(std::function<void(int)> handler) {
  return requestResponse_.Connect(std::move(handler));
}

void AppsFlyerStandIn::UpdateServerUninstallToken(const std::string& token) {
  state_.uninstallToken = token;
  Log::Debug("appsflyer: uninstall token set");
}

void AppsFlyerStandIn::LogAdRevenue(const std::string& monetizationNetwork, AppsFlyerMediationNetwork mediation,
                                    double revenue, const std::string& currency,
                                    const std::map<std::string, std::string>& additionalParameters) {
  nlohmann::ordered_json params{{"network", monetizationNetwork},
                                {"mediation", MediationNetworkName(mediation)},
                                {"revenue", revenue},
                                {"currency", currency}};
  for (const auto& [key, value] : additionalParameters) params[key] = value;
  EventLog::Record("appsflyer", "ad_revenue", params);
}

void AppsFlyerStandIn::InitPurchaseConnector(AppsFlyerConversionReceiver* receiver, AppsFlyerStore) {
  state_.connectorInitialised = true;
  if (!receiver_) receiver_ = receiver;
}

void AppsFlyerStandIn::SetAutoLogPurchaseRevenue(bool autoRenewableSubscriptions, bool inAppPurchases) {
  state_.autoLogSubscriptions = autoRenewableSubscriptions;
  state_.autoLogInAppPurchases = inAppPurchases;
}
