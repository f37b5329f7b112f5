/*
 * Passes purchases, ad impressions, level progress and custom events on to the ByteBrew service of
 * the current run. initByteBrew has to be called first: the event methods test Ready() before they
 * touch the service, and an event that comes too early is not queued for later. Registration goes
 * through ByteBrewSlot, which Awake, the destructor and Instance() share.
 */
#include "sdk/analytics/Zentrova_ByteBrew.h"

#include "platform/ByteBrew.h"
#include "platform/RunContext.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/remote/ByteBrewRemoteConfigFetch.h"
#include "sdk/analytics/TrackerSlot.h"

namespace {
using ByteBrewSlot = TrackerSlot<Zentrova_ByteBrew, &RunContext::byteBrewTracker, &RunContext::plainByteBrewTracker>;

// Asked anew for each event instead of being cached, so tracking begins with the first event after
// the service reports itself initialised, without any callback.
bool Ready() { return ByteBrew::Current().IsByteBrewInitialized(); }
}  // namespace

// The run is stored at construction so that Awake and the destructor work on the slot of that same
// run, whichever run is current when they are called.
Zentrova_ByteBrew::Zentrova_ByteBrew() : run_(&RunContext::Current()) {}

Zentrova_ByteBrew::~Zentrova_ByteBrew() { ByteBrewSlot::Leave(*run_, this); }

Zentrova_ByteBrew& Zentrova_ByteBrew::Instance() { return ByteBrewSlot::Instance(); }

void Zentrova_ByteBrew::Awake() { ByteBrewSlot::Wake(*run_, this); }

// The remote values are requested only if a ByteBrewRemoteConfig exists at this moment; one
// created later gets no fetch from here.
void Zentrova_ByteBrew::initByteBrew() {
  ByteBrew::Current().InitializeByteBrew();
  if (ByteBrewRemoteConfig::instance()) ByteBrewRemoteConfigFetch::GetValuesHandler(*ByteBrewRemoteConfig::instance());
}

void Zentrova_ByteBrew::logSimpleEvent(const std::string& eventname) {
  if (Ready()) ByteBrew::Current().NewCustomEvent(eventname);
}

void Zentrova_ByteBrew::logParametierizedEvent(const std::string& eventname, const std::string& paramName,
                                               const std::string& value) {
  if (Ready()) ByteBrew::Current().NewCustomEvent(eventname, {{paramName, value}});
}

// The price is narrowed to float for the service, so a price such as 4.99 is passed as the nearest
// float value.
void Zentrova_ByteBrew::trackInAppPurchase(const InAppProduct& currentProduct) {
  if (!Ready()) return;
  ByteBrew::Current().TrackInAppPurchaseEvent("GooglePlay", currentProduct.isoCurrencyCode,
                                              static_cast<float>(currentProduct.localizedPrice),
                                              currentProduct.localizedTitle, "");
}

void Zentrova_ByteBrew::trackBannerAd(const std::string& adLocation, const std::string& AdID,
                                      const std::string& adProvider) {
  if (Ready()) ByteBrew::Current().TrackAdEvent(ByteBrewAdType::Banner, adLocation, AdID, adProvider);
}

void Zentrova_ByteBrew::trackInterAd(const std::string& adLocation, const std::string& AdID,
                                     const std::string& adProvider) {
  if (Ready()) ByteBrew::Current().TrackAdEvent(ByteBrewAdType::Interstitial, adLocation, AdID, adProvider);
}

void Zentrova_ByteBrew::trackRVAd(const std::string& adLocation, const std::string& AdID,
                                  const std::string& adProvider) {
  if (Ready()) ByteBrew::Current().TrackAdEvent(ByteBrewAdType::Reward, adLocation, AdID, adProvider);
}

// App-open ads are filed under the Interstitial type; the fixed location "OpenAd" is what tells
// them apart from events sent by trackInterAd.
void Zentrova_ByteBrew::trackOpenAd(const std::string& AdID, const std::string& adProvider) {
  if (Ready()) ByteBrew::Current().TrackAdEvent(ByteBrewAdType::Interstitial, "OpenAd", AdID, adProvider);
}

// The three level methods send the same shape and differ only in the progression type. Level 7 of
// mode "Classic" is sent as Started, "Classic", "LevelNo", "7".
void Zentrova_ByteBrew::levelStarted(const std::string& mode, int levelNo) {
  if (Ready())
    ByteBrew::Current().NewProgressionEvent(ByteBrewProgressionType::Started, mode, "LevelNo", std::to_string(levelNo));
}

void Zentrova_ByteBrew::levelCompleted(const std::string& mode, int levelNo) {
  if (Ready())
    ByteBrew::Current().NewProgressionEvent(ByteBrewProgressionType::Completed, mode, "LevelNo",
                                            std::to_string(levelNo));
}

void Zentrova_ByteBrew::levelFailed(const std::string& mode, int levelNo) {
  if (Ready())
    ByteBrew::Current().NewProgressionEvent(ByteBrewProgressionType::Failed, mode, "LevelNo", std::to_string(levelNo));
}
