#pragma once
// RunContext: the one table a run hands its modules, as an engine hands each of its modules one
// import table. It names the outside services (the platform/ interfaces), the SDK's
// one-of-a-kind parts and the main-thread queue of this run. The engine owns one; the app's
// set-up fills it once, before the first scene loads, and empties nothing until the engine goes.
// Code asks "who is the one X?" here and nowhere else: the `Current()` and `Instance()`
// accessors the callers know are one-line forwards to it.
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
class Notifications;
class WebRequest;

class RunContext {
public:
  // The current engine's context (see Engine::Current()).
  static RunContext& Current();

  // ---- Outside services ----------------------------------------------------------------------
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

  // ---- The SDK's one-of-a-kind parts ---------------------------------------------------------

  // ---- Content -------------------------------------------------------------------------------
  AdOverlay* adOverlay = nullptr;  // the full-screen ad as the player sees it (content/AdOverlay)
};
