#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "support/Recorder.h"

namespace {

template <class R = Recorder>
R* AddRecorder(Object* o, Journal& j, const std::string& tag, bool updates = true) {
  Engine::Current().BeginBuild();
  auto* r = o->AddComponent<R>();
  r->journal = &j;
  r->tag = tag;
  r->recordUpdates = updates;
  Engine::Current().EndBuild();
  return r;
}

TEST(ComponentLifecycle, RunsAwakeEnableStartUpdateInOrder) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  Object* o = Object::Create("a");
  AddRecorder(o, j, "a");
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  Object::Destroy(o);
  EXPECT_EQ(j.back(), "a:OnDestroy");
  EXPECT_EQ(j[j.size() - 2], "a:OnDisable");
}

TEST(ComponentLifecycle, SwitchingOffTakesTheSubtreeAndWakesLateComponentsOnFirstActivation) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  Object* parent = Object::Create("p");
  Object* child = Object::Create("c", parent);
  AddRecorder(parent, j, "p", false);
  AddRecorder(child, j, "c", false);
  engine.Step(0.1f);
  j.clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(j, (Journal{"p:OnDisable", "c:OnDisable"}));

  j.clear();
  Object* sleeper = Object::Create("s", parent);
  AddRecorder(sleeper, j, "s", false);
  EXPECT_TRUE(j.empty()) << "a component under an inactive parent does not wake";
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"p:OnEnable", "c:OnEnable", "s:Awake", "s:OnEnable"}));
  engine.Step(0.1f);
  EXPECT_EQ(j.back(), "s:Start");
}

TEST(ComponentLifecycle, DisabledBeforeStartStartsWhenEnabledAgain) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  Object* o = Object::Create("a");
  Recorder* r = AddRecorder(o, j, "a", false);
  r->SetEnabled(false);
  engine.Step(0.1f);
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  r->SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start"}));
}

TEST(ComponentLifecycle, ASceneIsFullyCreatedBeforeAnyComponentStarts) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  int fieldSeenInAwake = -1;
  struct Configured : Component {
    int field = 0;
    int* seen = nullptr;
    void Awake() override { *seen = field; }
  };
  SceneManager::Register("Level", [&] {
    Object* a = Object::Create("a");
    auto* ra = a->AddComponent<Recorder>();
    ra->journal = &j;
    ra->tag = "a";
    ra->recordUpdates = false;
    Object* b = Object::Create("b");
    auto* rb = b->AddComponent<Recorder>();
    rb->journal = &j;
    rb->tag = "b";
    rb->recordUpdates = false;
    auto* c = b->AddComponent<Configured>();
    c->seen = &fieldSeenInAwake;
    c->field = 42;  // set after AddComponent, as a scene builder does
  });
  std::string loaded;
  Connection heard = SceneManager::AddSceneLoaded([&](const std::string& n) {
    loaded = n;
    j.push_back("loaded");
  });
  SceneManager::LoadScene("Level");
  EXPECT_EQ(fieldSeenInAwake, 42);
  EXPECT_EQ(loaded, "Level");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
  engine.Step(0.1f);
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "loaded", "a:Start", "b:Start"}));
}

TEST(ComponentLifecycle, SceneLoadDestroysTheOldSceneButNotPersistentObjects) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  SceneManager::Register("One", [&] {
    Object* o = Object::Create("one");
    auto* r = o->AddComponent<Recorder>();
    r->journal = &j;
    r->tag = "one";
    r->recordUpdates = false;
  });
  SceneManager::Register("Two", [] { Object::Create("two"); });
  Object* keeper = Object::Create("keeper");
  AddRecorder(keeper, j, "keep", false);
  Object::DontDestroyOnLoad(keeper);
  SceneManager::LoadScene("One");
  engine.Step(0.1f);
  j.clear();

  // A load asked for during a frame happens at its end.
  struct Loader : Component {
    void Update() override { SceneManager::LoadScene("Two"); }
  };
  Object* trigger = Object::Create("trigger");
  trigger->AddComponent<Loader>();
  engine.Step(0.1f);  // Loader starts
  engine.Step(0.1f);  // Loader asks, the load happens at the end
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
  EXPECT_EQ(j, (Journal{"one:OnDisable", "one:OnDestroy"}));
  EXPECT_NE(engine.ActiveScene()->Find("two"), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Find("one"), nullptr);
  EXPECT_TRUE(keeper->IsPersistent());
  EXPECT_EQ(keeper->Name(), "keeper");
}

TEST(ComponentLifecycle, AsyncLoadRisesThroughProgressAndHoldsWithoutActivation) {
  Engine engine;
  SceneManager::Register("Next", [] { Object::Create("n"); });
  auto op = SceneManager::LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    engine.Step(0.1f);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  op->allowSceneActivation = true;
  engine.Step(0.1f);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
}

TEST(ComponentLifecycle, TemplatesWakeTheirTreeAfterTheBuilderSetsFields) {
  Engine engine;
  struct Named : Component {
    std::string label;
    std::string seen;
    void Awake() override { seen = label; }
  };
  Template button = [](Object* parent) {
    Object* root = Object::Create("Button", parent);
    Object* label = Object::Create("Label", root);
    label->AddComponent<Named>()->label = "Play";
    return root;
  };
  Object* canvas = Object::Create("Canvas");
  Object* made = Instantiate(button, canvas);
  EXPECT_EQ(made->Parent(), canvas);
  EXPECT_EQ(canvas->Find("Button/Label")->GetComponent<Named>()->seen, "Play");
}

TEST(ComponentLifecycle, DestroyDuringAFrameIsDeferredAndTakesChildren) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  Object* parent = Object::Create("p");
  Object* child = Object::Create("c", parent);
  AddRecorder(child, j, "c", false);
  struct Killer : Component {
    Object* target = nullptr;
    void Update() override {
      Object::Destroy(target);
      Object::Destroy(target->Child(0));  // queued twice through the parent: harmless
    }
  };
  Object* k = Object::Create("k");
  k->AddComponent<Killer>()->target = parent;
  engine.Step(0.1f);
  EXPECT_EQ(j.back(), "c:OnDestroy");
  EXPECT_EQ(engine.ActiveScene()->Find("p"), nullptr);
  Object::Destroy(k);
  engine.Step(0.1f);
}

// Updated through the Update it inherits from Recorder.
struct Inherited : Recorder {};

// Notes "tick" from a routine one frame after each OnEnable.
struct Ticker : Recorder {
  void OnEnable() override {
    Recorder::OnEnable();
    StartRoutine(Tick());
  }
  Routine Tick() {
    co_await NextFrame();
    Note("tick");
  }
};

// Switches its target's object off in its first Update.
struct Switcher : Component {
  Object* target = nullptr;
  void Update() override {
    if (target) target->SetActive(false);
    target = nullptr;
  }
};

TEST(ComponentLifecycle, FramePassesFollowComponentsAsTheyAreSwitchedDestroyedAndMoved) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  Object* gone = Object::Create("gone");
  AddRecorder(gone, j, "gone", false);
  Object::Create("s")->AddComponent<Switcher>()->target = Object::Create("v");
  Object* v = engine.ActiveScene()->Find("v");
  AddRecorder(v, j, "v");
  AddRecorder<Inherited>(Object::Create("i"), j, "i");
  auto* ticker = AddRecorder<Ticker>(Object::Create("t"), j, "t", false);
  j.clear();

  engine.Step(0.1f);  // v is switched off by an Update before its own
  EXPECT_EQ(j, (Journal{"gone:Start", "v:Start", "i:Start", "t:Start", "v:OnDisable", "i:Update", "t:tick"}));
  j.clear();
  Object::Destroy(gone);  // the ones after it move down once the frame has ended
  engine.Step(0.1f);
  EXPECT_EQ(j, (Journal{"gone:OnDisable", "gone:OnDestroy", "i:Update"}));
  j.clear();
  ticker->SetEnabled(false);
  ticker->SetEnabled(true);
  v->SetActive(true);
  engine.Step(0.1f);
  EXPECT_EQ(j, (Journal{"t:OnDisable", "t:OnEnable", "v:OnEnable", "v:Update", "i:Update", "t:tick"}));
}

// Notes its number each Update; the one given a target switches it off, destroys it or adds a
// component that updates, from its Update.
struct Counted : Component {
  std::vector<int>* updated = nullptr;
  int number = 0;
  std::function<void()> act;
  void Update() override {
    updated->push_back(number);
    if (act) std::exchange(act, nullptr)();
  }
};

// The passes step over the components 64 at a time: the order, a switch-off or destruction ahead
// in the same stretch or the next one, a component added during the pass, and the moves after a
// destruction must all show across those stretches.
TEST(ComponentLifecycle, FramePassesKeepTheirOrderAcrossManyComponents) {
  Engine engine;
  std::vector<int> updated;
  std::vector<Counted*> all;
  for (int i = 0; i < 200; ++i) {
    auto* c = Object::Create("c" + std::to_string(i))->AddComponent<Counted>();
    c->updated = &updated, c->number = i;
    all.push_back(c);
  }
  engine.Step(0.1f);  // the first frame starts them
  updated.clear();
  all[10]->act = [&] { all[11]->SetEnabled(false); };    // next in the same stretch
  all[62]->act = [&] { all[70]->GetObject()->SetActive(false); };  // in the next one
  all[100]->act = [&] { Object::Destroy(all[127]->GetObject()); };
  all[150]->act = [&] {
    auto* late = Object::Create("late")->AddComponent<Counted>();
    late->updated = &updated, late->number = 1000;
  };
  engine.Step(0.1f);
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i)
    if (i != 11 && i != 70) expected.push_back(i);  // a destroyed one still updates in its frame
  EXPECT_EQ(updated, expected);
  updated.clear();
  engine.Step(0.1f);  // the late one has started; the destroyed one is gone and the rest moved down
  expected.clear();
  for (int i = 0; i < 200; ++i)
    if (i != 11 && i != 70 && i != 127) expected.push_back(i);
  expected.push_back(1000);
  EXPECT_EQ(updated, expected);
}

// Adds `count` recorders to its own object each time it is switched on after the first.
struct Grower : Component {
  Journal* journal = nullptr;
  int count = 0;
  bool first = true;
  void OnEnable() override {
    if (std::exchange(first, false)) return;
    for (int i = 0; i < count; ++i) AddRecorder(GetObject(), *journal, "n" + std::to_string(i), false);
  }
};

TEST(ComponentLifecycle, SwitchingOnReachesTheComponentsAndChildrenThereWereWhenHandlersAddMore) {
  // More components and children than a walk keeps on the stack, to take the longer path too.
  for (const int many : {2, 40}) {
    SCOPED_TRACE(many);
    Journal j;  // outlives the engine, which reports teardown to it
    Engine engine;
    Object* parent = Object::Create("p");
    auto* grower = parent->AddComponent<Grower>();
    grower->journal = &j;
    grower->count = many;
    AddRecorder(parent, j, "p", false);
    auto tag = [](const char* prefix, int i) { return prefix + std::to_string(i); };
    for (int i = 0; i < many; ++i) AddRecorder(Object::Create(tag("c", i), parent), j, tag("c", i), false);
    engine.Step(0.1f);
    parent->SetActive(false);
    j.clear();

    parent->SetActive(true);
    Journal expected;
    for (int i = 0; i < many; ++i) expected.insert(expected.end(), {tag("n", i) + ":Awake", tag("n", i) + ":OnEnable"});
    expected.push_back("p:OnEnable");
    for (int i = 0; i < many; ++i) expected.push_back(tag("c", i) + ":OnEnable");
    EXPECT_EQ(j, expected);
  }
}

TEST(ComponentLifecycle, GetComponentFindsTheFirstOfATypeAlsoOnceAddedAfterALookup) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  Object* o = Object::Create("o");
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  Inherited* first = AddRecorder<Inherited>(o, j, "first");
  EXPECT_EQ(o->GetComponent<Recorder>(), first);
  AddRecorder(o, j, "second");
  EXPECT_EQ(o->GetComponent<Recorder>(), first);
  EXPECT_EQ(o->GetComponent<Inherited>(), first);
  EXPECT_EQ(o->GetComponent<Switcher>(), nullptr);
  EXPECT_EQ(o->GetComponent<Component>(), first);
}

TEST(ComponentLifecycle, FocusReachesOnlyActiveComponents) {
  Journal j;  // outlives the engine, which reports teardown to it
  Engine engine;
  Object* on = Object::Create("on");
  Object* off = Object::Create("off");
  AddRecorder(on, j, "on", false);
  AddRecorder(off, j, "off", false);
  off->SetActive(false);
  j.clear();
  engine.SetApplicationFocus(false);
  engine.SetApplicationFocus(true);
  EXPECT_EQ(j, (Journal{"on:Blur", "on:Focus"}));
}

TEST(ComponentLifecycle, PausedApplicationFreezesGameTimeButNotRealTime) {
  Engine engine;
  engine.Step(0.5f);
  engine.SetApplicationPaused(true);
  engine.Step(0.5f);
  EXPECT_DOUBLE_EQ(engine.GetTime().time, 0.5);
  EXPECT_DOUBLE_EQ(engine.GetTime().realtime, 1.0);
  EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, 0.0f);
  engine.SetApplicationPaused(false);
  engine.SetTimeScale(2.0f);
  engine.Step(0.5f);
  EXPECT_DOUBLE_EQ(engine.GetTime().time, 1.5);
  EXPECT_DOUBLE_EQ(engine.Clocks().SecondsSinceStart(), 1.5);
}

}  // namespace
