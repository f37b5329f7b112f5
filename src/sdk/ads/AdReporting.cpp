#include "sdk/ads/AdReporting.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Firebase.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/analytics/Zentrova_Adjust.h"
#include "sdk/analytics/Zentrova_AppsFlyer.h"

void AdReporting::trackAdmobRevenue(const AdValue& adValue) {
  Zentrova_Adjust::Instance().trackAdmobRevenue(adValue);
  Zentrova_AppsFlyer::Instance().trackAdmobRevenue(adValue);
}

void AdReporting::trackMaxRevenue(const MaxAdInfo& impressionData) {
  Zentrova_Adjust::Instance().trackMaxRevenue(impressionData);
  Zentrova_AppsFlyer::Instance().trackMaxRevenue(impressionData);
}

void AdReporting::logAdImpression(const MaxAdInfo& adInfo) {
  Firebase::Current().LogEvent("ad_impression", {AnalyticsParameter::Text("ad_platform", "AppLovin"),
                                                 AnalyticsParameter::Text("ad_source", adInfo.NetworkName),
                                                 AnalyticsParameter::Text("ad_unit_name", adInfo.AdUnitIdentifier),
                                                 AnalyticsParameter::Text("ad_format", adInfo.AdFormat),
                                                 AnalyticsParameter::Double("value", adInfo.Revenue),
                                                 AnalyticsParameter::Text("currency", "USD")});
}

void AdReporting::logDayZero(const std::string& eventName) {
  if (FirebaseManager::Instance().SDKsessionNumber > 1) return;
  if (Zentrova* hub = Zentrova::Instance()) hub->logEvent(eventName);
}

void AdReporting::log(const std::string& msg) {
  if (Zentrova* hub = Zentrova::Instance()) hub->log(msg);
}

std::string AdReporting::AdmobValueText(const AdValue& adValue) {
  return fmt::format("{} {}", adValue.Units(), adValue.CurrencyCode);
}

double AdReporting::RetryDelay(std::int32_t retryAttempt) {
  return std::pow(2.0, std::min(6, retryAttempt));
}
