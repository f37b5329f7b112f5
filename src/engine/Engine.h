#pragma once
// Engine: the headless runtime. Owns the scenes, the persistent objects, every component's
// place in the frame, time, the random generator, the clocks, the preference store, the trace
// and the tweens, and through its RunContext everything else of the run: nothing of a run
// outlives its engine. One engine is current at a time: the one being stepped during its frame,
// the one a Scope names, otherwise the last constructed still alive. The static accessors of the
// platform headers (Time, Random, Clock, SceneManager, Trace, Prefs, Log, AudioListener, Camera,
// Canvas) reach it, and the services' and the queue's Current() read its RunContext; so two
// engines can be stepped in turn in one process, each seeing only its own run.
//
// A frame is one call of Step(dt):
//   time advances → start pending components → Update → resume due routines → tweens →
//   deferred destruction → a requested scene load.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RunContext.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/Trace.h"

class Camera;
class Canvas;
class Component;
class Object;
class Scene;
class TweenManager;

class Engine {
public:
  struct Options {
    std::uint64_t seed = 1;
    std::unique_ptr<Prefs> prefs;  // default: an in-memory store
    DateTime startUtc{1798761600000LL};
    int localOffsetMinutes = 0;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Makes `engine` the current one while it lives (none with null), then the one before it
  // again. A program that runs several engines in turn holds one around each one's work between
  // frames; a run's set-up holds one with null while it reads its files before its engine exists.
  // The engine current before it must outlive it; the one it names may end inside it.
  class Scope {
  public:
    explicit Scope(Engine* engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Engine* saved_;
  };

  // One frame of `dt` real seconds.
  void Step(float dt);
  // Runs frames of `dt` until `seconds` of real time have passed.
  void Run(double seconds, float dt = 1.0f / 60.0f);
  bool InFrame() const { return inFrame_; }

  // Application state, as the platform reports it. The application is paused while the
  // platform says so or another activity covers it; the pause handlers run when that changes.
  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPaused(bool paused);
  // Another activity (a full-screen ad) covers the application, as on a phone: covering takes
  // the focus, then pauses; uncovering resumes, then gives the focus back. Game time stands
  // still meanwhile; real time, and what runs on it, goes on.
  void SetCoveredByActivity(bool covered);
  // A service's form (the consent form) is drawn over the application: game time stands still
  // while it is up, as under a covering activity, but the application keeps its focus, so its
  // closing is no return to the app.
  void SetCoveredByForm(bool covered);
  bool IsPaused() const { return paused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  Random& Rng() { return random_; }
  Clock& Clocks() { return clock_; }
  Prefs& Store() { return *prefs_; }
  Trace& Tracer() { return trace_; }
  TweenManager& Tweens() { return *tweens_; }
  // What this run hands its modules (see platform/RunContext.h).
  RunContext& Context() { return context_; }
  Scene* ActiveScene() const { return active_.get(); }

  // What the engine layer's static accessors keep for this run.
  struct PlatformState {
    Log::Target log;                // Log: where the run's lines go; starts as the one current at its making
    float volume = 1;               // AudioListener
    AudioSource::Output audio;      // AudioSource::SetOutput
    std::vector<Camera*> cameras;   // Camera::Main: the active ones, in the order they became so
    std::vector<Canvas*> canvases;  // Canvas::Active
    Vec2 screen{1920, 1080};        // Canvas::ScreenSize
    std::uint64_t routines = 0;     // the last routine id handed out
    std::map<std::string, Vec2> sprites;  // SpriteAtlas
  };
  PlatformState& Platform() { return platform_; }

  // Time values (see platform/Time.h).
  struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double realtime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
  };
  const TimeState& GetTime() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale; }

  // Scene management (see platform/SceneManager.h).
  void RegisterScene(const std::string& name, SceneManager::Builder builder);
  bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) != 0; }
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  Connection AddSceneLoaded(SceneManager::Listener listener) { return sceneLoaded_.Connect(std::move(listener)); }

  // Building: components attached between BeginBuild and the matching EndBuild wake together
  // at the EndBuild. Scene loads and Instantiate use this.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  std::size_t ObjectCountForTests() const;

private:
  friend class Object;
  friend class Component;

  // What the frame's passes do with a component, one bit per component and pass beside
  // components_, so that a pass reads these instead of every component.
  enum Stage : std::uint8_t { kUpdates = 1, kResumesRoutines = 2 };

  void Register(Component* component);
  // Recomputes the component's stage bits; called after every change of what they depend on.
  void Restage(const Component* component);
  void SetStage(std::size_t index, std::uint8_t stage);
  static bool OverridesUpdate(Component* component);
  void Wake(Component* component);
  void Activate(Component* component);
  void Deactivate(Component* component);
  void QueueDestroy(Object* object);
  void DestroyNow(Object* object);
  void ForgetComponent(Component* component);
  Scene* SceneForNewObject();
  void AdoptRoot(std::unique_ptr<Object> root, Scene* scene);

  template <class Visit>
  void ForEachStaged(std::uint8_t bit, Visit visit);
  void StartPending();
  void UpdateAll();
  void ResumeRoutines();
  void DestroyQueued();
  void PerformSceneLoad();
  void DoLoad(const std::string& name);
  void Compact();
  void UpdatePause();

  TimeState time_;
  Random random_;
  Clock clock_;
  std::unique_ptr<Prefs> prefs_;
  Trace trace_;
  std::unique_ptr<TweenManager> tweens_;
  PlatformState platform_;
  RunContext context_;

  std::vector<Component*> components_;
  // The stages by the components' registry index, one bit a component in a set per stage, so a
  // pass steps over 64 components that are not in it at once.
  std::vector<std::uint64_t> updating_;
  std::vector<std::uint64_t> resuming_;
  std::size_t forgotten_ = 0;  // null slots of components_ left for Compact
  std::vector<Component*> pendingWake_;
  std::size_t pendingStarts_ = 0;
  std::vector<Object*> destroyQueue_;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool platformPaused_ = false;
  bool covered_ = false;
  bool coveredByForm_ = false;
  bool quitRequested_ = false;

  std::map<std::string, SceneManager::Builder> builders_;
  std::unique_ptr<Scene> active_;
  Scene* building_ = nullptr;
  std::vector<std::unique_ptr<Object>> persistent_;
  std::string requestedScene_;
  std::shared_ptr<AsyncOperation> asyncOp_;
  std::string asyncScene_;
  Signal<const std::string&> sceneLoaded_;

  // The live engines, oldest first, linked through their own members: the current one falls
  // back to the newest of them.
  Engine* older_ = nullptr;
  Engine* newer_ = nullptr;
};
