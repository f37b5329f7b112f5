#include "sdk/remote/ByteBrewRemoteConfigFetch.h"

#include "platform/ByteBrew.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/remote/TuningValues.h"

void ByteBrewRemoteConfigFetch::GetValuesHandler(ByteBrewRemoteConfig& config) {
  config.Invoke("GetValues", kGetValuesDelaySeconds, [&config] { GetValues(config); });
}

void ByteBrewRemoteConfigFetch::GetValues(ByteBrewRemoteConfig& config) {
  ByteBrewRemoteConfig* target = &config;
  // The config keeps the registration and drops it when it goes; a later one replaces it.
  config.RemoteConfigsUpdates = ByteBrew::Current().RemoteConfigsUpdated([target] {
    // A config that is no longer the run's one leaves the report to the one that is.
    if (ByteBrewRemoteConfig::instance() == target) OnRemoteConfigsUpdated(*target);
  });
}

void ByteBrewRemoteConfigFetch::OnRemoteConfigsUpdated(ByteBrewRemoteConfig& config) {
  ByteBrew& byteBrew = ByteBrew::Current();
  auto read = [&](const char* key) { return byteBrew.GetRemoteConfigForKey(key, TuningValues::Of(key).defaultValue); };
  for (const TuningValue& value : ByteBrewRemoteConfig::RemoteKeys)
    if (value.type == TuningType::Int32) config.Text(value.key) = read(value.key);
  FirebaseManager::Instance().UpdateAdTimer();
  config._GameImageLink = read("CrossPromoImage");
  config._GameImageClickLink = read("CrossPromoGameLink");
  config.ValuesArrived.Completer()(true);
  config.LoadImage();
}
