#pragma once
// ByteBrewRemoteConfigFetch: how ByteBrew's remote values reach ByteBrewRemoteConfig.
// Zentrova_ByteBrew.initByteBrew calls GetValuesHandler right after asking ByteBrew to start;
// 8 s of game time later GetValues registers for ByteBrew's updated-remote-configs notification,
// and every report then rewrites the stored texts (a key missing from a report takes its
// default, not the previous value), hands the interstitial delay to the hub and, the first
// time, fills the config's ValuesArrived.
// The scheduled call and the registration belong to the config component and end with it.
class ByteBrewRemoteConfig;

class ByteBrewRemoteConfigFetch {
public:
  static constexpr double kGetValuesDelaySeconds = 8;

  static void GetValuesHandler(ByteBrewRemoteConfig& config);
  static void GetValues(ByteBrewRemoteConfig& config);
  // The update callback: reads every key of the config's table into its field.
  static void OnRemoteConfigsUpdated(ByteBrewRemoteConfig& config);
};
