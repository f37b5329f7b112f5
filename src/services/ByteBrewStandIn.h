#pragma once
// ByteBrewStandIn: the in-process ByteBrew. Initialisation finishes `initFrames` frames after it
// is requested; custom, progression, ad and purchase events go to the trace and the event log
// (service "bytebrew"; the non-custom calls as "progression", "ad" and "purchase"). Remote configs
// come from a local JSON file (a flat object of key → value) read once a listener registers and
// ByteBrew is initialised; every listener hears the update `frames` frames later. A missing or
// unreadable file, or the server failure the scenario scripts, reports an update with no
// values, so every key reads its fallback.
//
// AppSetup makes the run's instance from the "bytebrew" section of the services scenario; tests
// make their own. Either goes into the engine's RunContext; Default() is the run's instance an empty slot
// reads.
#include <map>
#include <string>

#include "platform/ByteBrew.h"
#include "platform/Signal.h"
#include "services/StandIn.h"

class ServiceScenario;

class ByteBrewStandIn : public StandIn<ByteBrewStandIn, ByteBrew, &RunContext::byteBrew> {
public:
  struct Script {
    std::string remoteConfigPath;  // empty: ByteBrew has no remote values
    std::string serverFailure;     // not empty: every load fails with this message
    int initFrames = 3;
    int frames = 1;
  };

  ByteBrewStandIn() = default;
  explicit ByteBrewStandIn(Script script) : script_(std::move(script)) {}

  // Reads the "bytebrew" section: {"remoteConfig": path, "initFrames": n, "frames": n}.
  static Script ScriptFrom(const ServiceScenario& scenario);

  Script& script() { return script_; }

  void InitializeByteBrew() override;
  bool IsByteBrewInitialized() const override { return initialized_; }
  void NewCustomEvent(const std::string& name) override;
  void NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
  void NewProgressionEvent(ByteBrewProgressionType type, const std::string& environment, const std::string& stage,
                           const std::string& value) override;
  void TrackAdEvent(ByteBrewAdType type, const std::string& location, const std::string& adId,
                    const std::string& provider) override;
  void TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                               const std::string& itemId, const std::string& category) override;
  Connection RemoteConfigsUpdated(std::function<void()> handler) override;
  std::string GetRemoteConfigForKey(const std::string& key, const std::string& fallback) override;

  // Rereads the file and tells every listener, as when ByteBrew pushes new values.
  void ReportRemoteConfigs();
  int InitializeRequests() const { return initRequests_; }
  // Events sent before the initialisation finished; the service drops them (the first drop logs a
  // debug line).
  int DroppedBeforeInitialisation() const { return droppedBeforeInit_; }
  // Registrations for the updated-remote-configs notification still kept.
  std::size_t RemoteConfigListeners() const { return remoteConfigsUpdated_.SubscriberCount(); }

private:
  void LoadRemoteConfigs();
  bool AcceptsEvents();

  Script script_;
  bool initialized_ = false;
  bool initPending_ = false;
  int initRequests_ = 0;
  int droppedBeforeInit_ = 0;
  bool toldDropped_ = false;
  std::map<std::string, std::string> values_;
  Signal<> remoteConfigsUpdated_;
};
