#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <bit>

#include "engine/MemoryPrefs.h"
#include "engine/TracedPrefs.h"
#include "engine/TweenManager.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace {
// Which engine is current, and the newest live one: what "current" means is the process's.
Engine* g_current = nullptr;
Engine* g_newest = nullptr;
constexpr int kAsyncLoadFrames = 3;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : random_(options.seed),
      clock_(options.startUtc, options.localOffsetMinutes),
      prefs_(std::make_unique<TracedPrefs>(options.prefs ? std::move(options.prefs)
                                                         : std::make_unique<MemoryPrefs>())),
      tweens_(std::make_unique<TweenManager>()),
      active_(std::make_unique<Scene>("")),
      older_(g_newest) {
  platform_.log = Log::CurrentTarget();
  if (older_) older_->newer_ = this;
  g_newest = this;
  g_current = this;
}

Engine::~Engine() {
  // Tear down as a scene unload would, so components see OnDisable/OnDestroy; then what the run
  // kept for itself, while it is still the current one.
  Engine* saved = g_current;
  g_current = this;
  if (active_) {
    for (Object* root : active_->Roots()) DestroyNow(root);
  }
  while (!persistent_.empty()) DestroyNow(persistent_.back().get());
  active_.reset();
  trace_.Close();
  context_.DropOwned();
  if (older_) older_->newer_ = newer_;
  if (newer_) newer_->older_ = older_;
  if (g_newest == this) g_newest = older_;
  g_current = (saved == this) ? g_newest : saved;
}

Engine::Scope::Scope(Engine* engine) : saved_(g_current) { g_current = engine; }

Engine::Scope::~Scope() { g_current = saved_; }

Engine& Engine::Current() {
  assert(g_current && "no engine: construct an Engine first");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

RunContext& RunContext::Current() { return Engine::Current().Context(); }
RunContext* RunContext::CurrentIfAny() { return g_current ? &g_current->Context() : nullptr; }

void Engine::Step(float dt) {
  assert(!inFrame_ && "Engine::Step called from inside a frame");
  Engine* saved = g_current;
  g_current = this;
  inFrame_ = true;

  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = paused_ ? 0.0f : dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realtime += dt;
  clock_.Advance(dt);

  StartPending();
  UpdateAll();
  ResumeRoutines();
  tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
  DestroyQueued();
  PerformSceneLoad();
  Compact();

  inFrame_ = false;
  g_current = saved;
}

void Engine::Run(double seconds, float dt) {
  double end = time_.realtime + seconds - 1e-9;
  while (time_.realtime < end) Step(dt);
}

void Engine::SetApplicationFocus(bool hasFocus) {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->enabledCalled_) c->OnApplicationFocus(hasFocus);
  }
}

void Engine::SetApplicationPaused(bool paused) {
  platformPaused_ = paused;
  UpdatePause();
}

void Engine::SetCoveredByActivity(bool covered) {
  if (covered == covered_) return;
  if (covered) SetApplicationFocus(false);
  covered_ = covered;
  UpdatePause();
  if (!covered) SetApplicationFocus(true);
}

void Engine::SetCoveredByForm(bool covered) {
  coveredByForm_ = covered;
  UpdatePause();
}

void Engine::UpdatePause() {
  const bool paused = platformPaused_ || covered_ || coveredByForm_;
  if (paused == paused_) return;
  paused_ = paused;
  // Game time stops at once: what runs later in this frame sees no time pass.
  if (paused) time_.deltaTime = 0;
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->enabledCalled_) c->OnApplicationPause(paused);
  }
}

// ---- components ------------------------------------------------------------------------

void Engine::Register(Component* component) {
  component->engine_ = this;
  component->updates_ = OverridesUpdate(component);
  component->hitTested_ = dynamic_cast<Button*>(component) || dynamic_cast<Image*>(component) ||
                          dynamic_cast<Text*>(component);
  component->registryIndex_ = components_.size();
  components_.push_back(component);
  if (components_.size() > 64 * updating_.size()) updating_.push_back(0), resuming_.push_back(0);
  if (buildDepth_ > 0) {
    component->pendingWake_ = true;
    pendingWake_.push_back(component);
  } else {
    Wake(component);
  }
}

void Engine::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  // Components added while waking others wake too, in order.
  for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
    Component* c = pendingWake_[i];
    c->pendingWake_ = false;
  }
  std::vector<Component*> batch;
  batch.swap(pendingWake_);
  for (Component* c : batch) {
    if (!c->destroyed_) Wake(c);
  }
}

void Engine::Restage(const Component* c) {
  const std::size_t i = c->registryIndex_;
  if (i >= components_.size() || components_[i] != c) return;
  SetStage(i, static_cast<std::uint8_t>((c->started_ && c->enabledCalled_ && c->updates_ ? kUpdates : 0) |
                                        (c->enabledCalled_ && !c->routines_.empty() ? kResumesRoutines : 0)));
}

void Engine::SetStage(std::size_t index, std::uint8_t stage) {
  const std::uint64_t bit = std::uint64_t{1} << (index % 64);
  std::uint64_t& updating = updating_[index / 64];
  std::uint64_t& resuming = resuming_[index / 64];
  updating = stage & kUpdates ? updating | bit : updating & ~bit;
  resuming = stage & kResumesRoutines ? resuming | bit : resuming & ~bit;
}

// The update pass only visits components whose class has an Update of its own. GCC resolves a
// member pointer against an object into the function it would call; elsewhere every component
// is visited.
bool Engine::OverridesUpdate(Component* component) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Function = void (*)(Component*);
  return (Function)(component->*(&Component::Update)) != (Function)(&Component::Update);
#pragma GCC diagnostic pop
#else
  (void)component;
  return true;
#endif
}

void Engine::Wake(Component* component) {
  if (component->destroyed_) return;
  if (component->object_->ActiveInHierarchy()) Activate(component);
}

void Engine::Activate(Component* c) {
  if (c->pendingWake_ || c->destroyed_) return;
  if (!c->object_->ActiveInHierarchy()) return;
  if (!c->awake_) {
    c->awake_ = true;
    c->Awake();
    if (c->destroyed_ || !c->object_->ActiveInHierarchy()) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    if (c->hitTested_) c->object_->ChangedInUi(false);
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      ++pendingStarts_;
    }
    Restage(c);
    c->OnEnable();
  }
}

void Engine::Deactivate(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  if (c->hitTested_) c->object_->ChangedInUi(false);
  if (c->startQueued_) {
    c->startQueued_ = false;
    --pendingStarts_;
  }
  c->DropRoutines();
  c->DropSubscriptions();
  Restage(c);
  c->OnDisable();
}

void Engine::ForgetComponent(Component* c) {
  if (c->startQueued_) {
    c->startQueued_ = false;
    --pendingStarts_;
  }
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    components_[c->registryIndex_] = nullptr;
    SetStage(c->registryIndex_, 0);
    ++forgotten_;
  }
  if (c->pendingWake_) {
    auto it = std::find(pendingWake_.begin(), pendingWake_.end(), c);
    if (it != pendingWake_.end()) pendingWake_.erase(it);
    c->pendingWake_ = false;
  }
}

std::size_t Engine::ObjectCountForTests() const {
  std::size_t count = 0;
  std::vector<const Object*> stack;
  if (active_)
    for (auto& r : active_->roots_) stack.push_back(r.get());
  for (auto& r : persistent_) stack.push_back(r.get());
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    ++count;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  return count;
}

// ---- frame stages ------------------------------------------------------------------------

void Engine::StartPending() {
  if (pendingStarts_ == 0) return;
  for (std::size_t i = 0; i < components_.size() && pendingStarts_ > 0; ++i) {
    Component* c = components_[i];
    if (!c || !c->startQueued_ || !c->enabledCalled_) continue;
    c->startQueued_ = false;
    --pendingStarts_;
    c->started_ = true;
    Restage(c);
    c->Start();
  }
}

// Calls `visit` with every component present when the pass began whose stage has `bit`, in
// creation order. Each stage is read when the pass reaches it (a handler may switch off or
// destroy a component further on): the word of the set is read again after each visit.
template <class Visit>
void Engine::ForEachStaged(std::uint8_t bit, Visit visit) {
  const std::vector<std::uint64_t>& set = bit == kUpdates ? updating_ : resuming_;
  const std::size_t n = components_.size();
  for (std::size_t w = 0; w * 64 < n; ++w) {
    const std::size_t inWord = n - w * 64;
    const std::uint64_t present = inWord >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
    std::uint64_t ahead = present;
    for (std::uint64_t due; (due = set[w] & ahead) != 0;) {
      const int b = std::countr_zero(due);
      visit(components_[w * 64 + static_cast<std::size_t>(b)]);
      ahead = b == 63 ? 0 : present & (~std::uint64_t{0} << (b + 1));
    }
  }
}

void Engine::UpdateAll() {
  ForEachStaged(kUpdates, [](Component* c) { c->Update(); });
}

void Engine::ResumeRoutines() {
  ForEachStaged(kResumesRoutines, [](Component* c) { c->ResumeDueRoutines(); });
}

void Engine::DestroyQueued() {
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    // An object whose ancestor is also going is taken down with that ancestor.
    std::vector<Object*> roots;
    for (Object* o : batch) {
      if (!o->parent_ || !o->parent_->destroyRequested_) roots.push_back(o);
    }
    for (Object* o : roots) DestroyNow(o);
  }
}

void Engine::QueueDestroy(Object* object) {
  if (inFrame_) {
    destroyQueue_.push_back(object);
  } else {
    DestroyNow(object);
  }
}

void Engine::DestroyNow(Object* object) {
  std::vector<Object*> subtree{object};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (auto& child : subtree[i]->children_) subtree.push_back(child.get());
  for (Object* o : subtree) o->destroyRequested_ = true;

  std::vector<Component*> components;
  for (Object* o : subtree)
    for (auto& c : o->components_) components.push_back(c.get());
  for (Component* c : components) Deactivate(c);
  for (Component* c : components) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    ForgetComponent(c);
    if (c->awake_) c->OnDestroy();
  }
  for (Object* o : subtree) tweens_->OnObjectDestroyed(o);

  // Callbacks may have queued members of this subtree; they are gone with it.
  std::erase_if(destroyQueue_, [&](Object* q) {
    return std::find(subtree.begin(), subtree.end(), q) != subtree.end();
  });
  std::unique_ptr<Object> owned = object->DetachFromOwner();
  owned.reset();
}

void Engine::Compact() {
  if (forgotten_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c) continue;
    c->registryIndex_ = out;
    const bool updating = updating_[i / 64] >> (i % 64) & 1;
    const bool resuming = resuming_[i / 64] >> (i % 64) & 1;
    SetStage(out, static_cast<std::uint8_t>((updating ? kUpdates : 0) | (resuming ? kResumesRoutines : 0)));
    components_[out++] = c;
  }
  components_.resize(out);
  const std::size_t words = (out + 63) / 64;
  updating_.resize(words), resuming_.resize(words);
  if (out % 64 != 0) {
    const std::uint64_t kept = (std::uint64_t{1} << (out % 64)) - 1;
    updating_.back() &= kept, resuming_.back() &= kept;
  }
  forgotten_ = 0;
}

// ---- scenes ----------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneManager::Builder builder) {
  builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
  if (!IsSceneRegistered(name)) {
    Log::Error("Scene '" + name + "' is not registered; the load was ignored.");
    return;
  }
  if (inFrame_) {
    requestedScene_ = name;
  } else {
    DoLoad(name);
  }
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsSceneRegistered(name)) {
    Log::Error("Scene '" + name + "' is not registered; the load was ignored.");
    op->isDone = true;
    return op;
  }
  asyncOp_ = op;
  asyncScene_ = name;
  return op;
}

void Engine::PerformSceneLoad() {
  if (asyncOp_ && requestedScene_.empty()) {
    asyncOp_->progress = std::min(0.9f, asyncOp_->progress + 0.9f / kAsyncLoadFrames);
    if (asyncOp_->progress >= 0.9f - 1e-6f && asyncOp_->allowSceneActivation) {
      auto op = std::move(asyncOp_);
      std::string name = std::move(asyncScene_);
      asyncOp_.reset();
      DoLoad(name);
      op->progress = 1.0f;
      op->isDone = true;
    }
  }
  if (!requestedScene_.empty()) {
    std::string name = std::move(requestedScene_);
    requestedScene_.clear();
    asyncOp_.reset();
    DoLoad(name);
  }
}

void Engine::DoLoad(const std::string& name) {
  if (active_) {
    for (Object* root : active_->Roots()) DestroyNow(root);
  }
  destroyQueue_.clear();
  active_ = std::make_unique<Scene>(name);
  Object::Reshaped();
  building_ = active_.get();
  BeginBuild();
  builders_.at(name)();
  building_ = nullptr;
  EndBuild();
  Trace::Write("scene", {{"name", name}});
  sceneLoaded_.Raise(name);
}

Scene* Engine::SceneForNewObject() { return building_ ? building_ : active_.get(); }

void Engine::AdoptRoot(std::unique_ptr<Object> root, Scene* scene) {
  if (scene) {
    root->scene_ = scene;
    scene->roots_.push_back(std::move(root));
  } else {
    root->scene_ = nullptr;
    persistent_.push_back(std::move(root));
  }
}

// ---- the static facades ------------------------------------------------------------------

void SceneManager::Register(const std::string& name, Builder builder) {
  Engine::Current().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return Engine::Current().IsSceneRegistered(name); }
void SceneManager::LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Engine::Current().LoadSceneAsync(name);
}
std::string SceneManager::ActiveSceneName() {
  Scene* s = Engine::Current().ActiveScene();
  return s ? s->Name() : std::string{};
}
Connection SceneManager::AddSceneLoaded(Listener listener) {
  return Engine::Current().AddSceneLoaded(std::move(listener));
}
