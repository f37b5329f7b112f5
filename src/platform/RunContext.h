#pragma once
// RunContext: the one table a run hands its modules, as an engine hands each of its modules one
// import table. It names the outside services (the platform/ interfaces), the SDK's
// one-of-a-kind parts and the main-thread queue of this run. The engine owns one; the app's
// set-up fills it once, before the first scene loads, and empties nothing until the engine goes.
// Code asks "who is the one X?" here and nowhere else: the `Current()` and `Instance()`
// accessors the callers know are one-line forwards to it.
#include <type_traits>

class AdMob;
class AdOverlay;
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

class RunContext {
public:
  // The current engine's context (see Engine::Current()).
  static RunContext& Current();

  // ---- Outside services ----------------------------------------------------------------------
  // Each service's Current() reads its slot. An empty slot reads the service's default, one per
  // process: its stand-in as the default script has it; for web requests, one whose requests
  // fail at once with NotSent; for the event log, an in-memory log. A service outlives the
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

  // ---- Content -------------------------------------------------------------------------------
  AdOverlay* adOverlay = nullptr;  // the full-screen ad as the player sees it (content/AdOverlay)
};
