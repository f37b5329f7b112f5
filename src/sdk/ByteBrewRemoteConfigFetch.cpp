#include "sdk/ByteBrewRemoteConfigFetch.h"

#include "platform/ByteBrew.h"
#include "sdk/ByteBrewRemoteConfig.h"
#include "sdk/FirebaseManager.h"
#include "sdk/TuningValues.h"

void ByteBrewRemoteConfigFetch::GetValuesHandler(ByteBrewRemoteConfig& config) {
  config.Invoke("GetValues", kGetValuesDelaySeconds, [&config] { GetValues(config); });
}

void ByteBrewRemoteConfigFetch::GetValues(ByteBrewRemoteConfig& config) {
  ByteBrewRemoteConfig* target = &config;
  ByteBrew::Current().RemoteConfigsUpdated(target, [target] {
    // The registration is dropped when the component goes; this guards a report already queued.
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
