#pragma once
// ByteBrew as the SDK uses it: initialisation (finishes a little later), custom, progression,
// ad and purchase events, and remote configs with their updated notification.
// Zentrova_ByteBrew and the ByteBrew fetch call it; services/ByteBrewStandIn implements it.
#include <functional>
#include <map>
#include <string>

#include "platform/Connection.h"

enum class ByteBrewProgressionType { Started, Completed, Failed };
enum class ByteBrewAdType { Interstitial, Reward, Banner };

class ByteBrew {
public:
  virtual ~ByteBrew() = default;

  // The service of the current run (RunContext::byteBrew); while that slot is empty, the run's
  // default ByteBrewStandIn (services/ByteBrewStandIn.h).
  static ByteBrew& Current();

  // Starts initialisation with ByteBrew's own settings; IsByteBrewInitialized() turns true a few
  // frames later.
  virtual void InitializeByteBrew() = 0;
  virtual bool IsByteBrewInitialized() const = 0;

  virtual void NewCustomEvent(const std::string& name) = 0;
  virtual void NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
  virtual void NewProgressionEvent(ByteBrewProgressionType type, const std::string& environment,
                                   const std::string& stage, const std::string& value) = 0;
  virtual void TrackAdEvent(ByteBrewAdType type, const std::string& location, const std::string& adId,
                            const std::string& provider) = 0;
  virtual void TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                       const std::string& itemId, const std::string& category) = 0;

  // `handler` runs on the main thread each time the remote configs have been updated, for as
  // long as the returned connection is kept; the service must outlive it.
  virtual Connection RemoteConfigsUpdated(std::function<void()> handler) = 0;
  // The remote value of `key` as text, `fallback` when the key has none.
  virtual std::string GetRemoteConfigForKey(const std::string& key, const std::string& fallback) = 0;
};
