#pragma once
// RunContext: the one table a run hands its modules, as an engine hands each of its modules one
// import table. It names the outside services (the platform/ interfaces), the event log, the
// main-thread queue, the SDK's one-of-a-kind parts and the full-screen ad and consent overlays
// of this run. The engine owns one. The app's set-up fills the services once, right after it
// makes the engine; the SDK's parts and the overlays take their places as they wake and leave
// them as they go, under the rules their classes state. Code asks "who is the one X?" here and
// nowhere else: the `Current()` and `Instance()` accessors the callers know are one-line
// forwards to it. What the layers above keep for a run (the bus, the game's data, the default
// stand-ins) the context owns too (`Own`), so nothing of a run outlives it.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

class AdMob;
class AdOverlay;
class ConsentOverlay;
class AndroidBridge;
class AppLovinMax;
class Application;
class AppsFlyer;
class ByteBrew;
class ConsentService;
class EventLog;
class Firebase;
class GooglePlay;
class MainThreadQueue;
class Notifications;
class WebRequest;

class ByteBrewRemoteConfig;
class Component;
class FirebaseManager;
class SdkScreen;
class Zentrova_Adjust;
class Zentrova_AppsFlyer;
class Zentrova_ByteBrew;

class RunContext {
public:
  // The current engine's context (see Engine::Current()).
  static RunContext& Current();

  // ---- What the run keeps for itself ----------------------------------------------------------
  // The run's one object of type `T`, made with `T()` on its first use in the run and destroyed
  // with the run (DropOwned), the last made first. The layers above keep their run state here:
  // the bus, the game's data, the default stand-ins. `T` may ask for others as it is made.
  template <class T>
  T& Own() {
    for (const Owned& owned : owned_.list)
      if (owned.key == &kKey<T>) return *static_cast<T*>(owned.object);
    T* object = new T();
    owned_.list.push_back({&kKey<T>, object, [](void* p) { delete static_cast<T*>(p); }});
    return *object;
  }
  // Destroys what Own made, the last made first; what is made meanwhile goes too. The engine
  // calls it as it ends, while it is still the current one.
  void DropOwned() { owned_.Drop(); }

  // ---- Outside services ----------------------------------------------------------------------
  // Each service's Current() reads its slot. An empty slot reads the service's default, one per
  // run (made on first use and owned by the run, see Own): its stand-in as the default script
  // has it; for web requests, one whose requests fail at once with NotSent; for the event log,
  // an in-memory log. A service outlives the
  // engine whose context holds it, or empties its slot when it goes (the stand-ins, the web
  // requests and the event log do).
  ConsentService* consent = nullptr;
  Application* application = nullptr;
  Firebase* firebase = nullptr;
  ByteBrew* byteBrew = nullptr;
  AppsFlyer* appsFlyer = nullptr;
  GooglePlay* googlePlay = nullptr;
  AndroidBridge* android = nullptr;
  AdMob* adMob = nullptr;
  AppLovinMax* max = nullptr;
  WebRequest* web = nullptr;
  Notifications* notifications = nullptr;
  EventLog* events = nullptr;
  // Made by the first MainThreadQueue::Current() of the run, so it takes its place among the
  // engine's objects then; emptied when the queue's object goes.
  MainThreadQueue* queue = nullptr;

  // Empties `slot` of the current engine's context if it holds `service`; does nothing without
  // an engine. A service calls this as it goes, so that no slot points at it afterwards.
  template <class Service>
  static void Leave(Service* RunContext::*slot, const std::type_identity_t<Service>* service) {
    RunContext* context = CurrentIfAny();
    if (context && context->*slot == service) context->*slot = nullptr;
  }
  // The current engine's context; null without an engine.
  static RunContext* CurrentIfAny();

  // ---- The SDK's one-of-a-kind parts ---------------------------------------------------------
  // The components of one kind alive in this run, oldest first, and the one the run uses. The
  // kind's own class decides when one becomes the run's (see Zentrova and SingleManager); a
  // component that goes leaves the list, and stops being the run's.
  struct OneOf {
    Component* registered = nullptr;
    std::vector<Component*> live;

    void Join(Component* c) { live.push_back(c); }
    void Leave(const Component* c) {
      live.erase(std::remove(live.begin(), live.end(), c), live.end());
      if (registered == c) registered = nullptr;
    }
  };
  OneOf hubs;  // Zentrova
  OneOf interstitials, rewardedVideos, rewardedInterstitials;
  OneOf admobBanners, maxBanners, admobOpenAds, maxOpenAds;
  OneOf review;  // GooglePlayReviewManager

  // The trackers: the scene's, or a plain one made on first use and owned by `plain...` until a
  // scene's tracker wakes and takes its place.
  Zentrova_Adjust* adjust = nullptr;
  Zentrova_ByteBrew* byteBrewTracker = nullptr;
  Zentrova_AppsFlyer* appsFlyerTracker = nullptr;
  std::unique_ptr<Component> plainAdjust, plainByteBrewTracker, plainAppsFlyerTracker;

  // Made on first use and kept for the run (a shared_ptr only so that this table need not know
  // the type; nothing else holds it).
  std::shared_ptr<FirebaseManager> firebaseManager;
  ByteBrewRemoteConfig* remoteConfig = nullptr;  // the one woken last, until it is destroyed
  SdkScreen* sdkScreen = nullptr;                // the one woken last, until it is destroyed

  // ---- Content -------------------------------------------------------------------------------
  AdOverlay* adOverlay = nullptr;  // the full-screen ad as the player sees it (content/AdOverlay)
  ConsentOverlay* consentOverlay = nullptr;  // the consent forms as the player sees them (content/ConsentOverlay)

private:
  // One address per type, the key of its object in owned_.
  template <class T>
  static constexpr char kKey = 0;
  struct Owned {
    const char* key;
    void* object;
    void (*destroy)(void*);
  };
  struct OwnedList {
    std::vector<Owned> list;

    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() { Drop(); }
    void Drop() {
      while (!list.empty()) {
        const Owned last = list.back();
        list.pop_back();
        last.destroy(last.object);
      }
    }
  };
  OwnedList owned_;
};
