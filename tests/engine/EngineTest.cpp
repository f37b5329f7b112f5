// Which engine is current, and what each run keeps for itself: two engines in one process see
// only their own run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/AudioListener.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RunContext.h"
#include "platform/SpriteAtlas.h"

namespace {

TEST(Engine, TheNewestLiveEngineIsCurrentWhateverOrderEnginesEndIn) {
  struct Case {
    const char* name;
    std::vector<int> endOrder;  // indexes of the three engines, made 0, 1, 2
  };
  const Case cases[] = {
      {"last made first", {2, 1, 0}},
      {"the middle one first", {1, 2, 0}},
      {"first made first", {0, 1, 2}},
      {"first made, then the newest", {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<Engine>> engines;
    for (int i = 0; i < 3; ++i) engines.push_back(std::make_unique<Engine>());
    for (int index : c.endOrder) {
      engines[static_cast<std::size_t>(index)].reset();
      Engine* newest = nullptr;
      for (auto& e : engines)
        if (e) newest = e.get();
      ASSERT_EQ(Engine::HasCurrent(), newest != nullptr);
      if (newest) {
        EXPECT_EQ(&Engine::Current(), newest);
      }
    }
  }
}

// Notes which engine is current while its Update runs.
class SeesCurrent : public Component {
public:
  Engine* seen = nullptr;
  void Update() override { seen = &Engine::Current(); }
};

TEST(Engine, AStepAndAScopeMakeTheirEngineCurrentAndPutTheOneBeforeBack) {
  Engine first;
  auto* watcher = Object::Create("Watcher")->AddComponent<SeesCurrent>();
  Engine second;
  ASSERT_EQ(&Engine::Current(), &second);

  first.Step(0.1f);
  EXPECT_EQ(watcher->seen, &first) << "the engine being stepped is the current one during its step";
  EXPECT_EQ(&Engine::Current(), &second);
  {
    Engine::Scope scope(&first);
    EXPECT_EQ(&Engine::Current(), &first);
    {
      Engine::Scope none(nullptr);
      EXPECT_FALSE(Engine::HasCurrent());
    }
    EXPECT_EQ(&Engine::Current(), &first);
  }
  EXPECT_EQ(&Engine::Current(), &second);
}

TEST(Engine, EveryRunStartsWithPlatformStateOfItsOwn) {
  Engine first;
  AudioListener::SetVolume(0.25f);
  Canvas::SetScreenSize({800, 600});
  SpriteAtlas::Register("Only/First", {4, 2});
  auto* camera = Object::Create("Camera")->AddComponent<Camera>();

  Engine second;
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
  EXPECT_EQ(Canvas::ScreenSize(), (Vec2{1920, 1080}));
  EXPECT_FALSE(SpriteAtlas::Size("Only/First"));
  EXPECT_EQ(Camera::Main(), nullptr);

  Engine::Scope scope(&first);
  EXPECT_EQ(AudioListener::Volume(), 0.25f);
  EXPECT_EQ(Canvas::ScreenSize(), (Vec2{800, 600}));
  EXPECT_TRUE(SpriteAtlas::Size("Only/First"));
  EXPECT_EQ(Camera::Main(), camera);
}

TEST(Engine, EachRunLogsToItsOwnSinkWhichStartsAsTheOneCurrentAtItsMaking) {
  LogCapture outside;
  Engine first;
  Log::Debug("first, before a sink of its own");
  LogCapture inFirst;
  Log::Debug("first");
  {
    Engine::Scope none(nullptr);
    Log::Debug("no run");
  }
  Engine second;
  LogCapture inSecond;
  Log::Debug("second");
  {
    Engine::Scope scope(&first);
    Log::Debug("first again");
  }

  const auto texts = [](const LogCapture& capture) {
    std::vector<std::string> out;
    for (const LogCapture::Line& line : capture.lines) out.push_back(line.text);
    return out;
  };
  EXPECT_EQ(texts(outside), (std::vector<std::string>{"first, before a sink of its own", "no run"}));
  EXPECT_EQ(texts(inFirst), (std::vector<std::string>{"first", "first again"}));
  EXPECT_EQ(texts(inSecond), (std::vector<std::string>{"second"}));
}

// Notes, as it goes, its name and whether its run's engine is the current one.
std::vector<std::string> g_ended;
Engine* g_owner = nullptr;
template <char Name>
struct Kept {
  ~Kept() { g_ended.push_back(std::string(1, Name) + (Engine::HasCurrent() && &Engine::Current() == g_owner ? "" : "?")); }
};

TEST(RunContext, WhatARunOwnsIsMadeOnceAndGoesWithTheRunLastMadeFirst) {
  g_ended.clear();
  {
    Engine engine;
    g_owner = &engine;
    Kept<'a'>& a = engine.Context().Own<Kept<'a'>>();
    engine.Context().Own<Kept<'b'>>();
    EXPECT_EQ(&engine.Context().Own<Kept<'a'>>(), &a);
    {
      Engine other;
      EXPECT_NE(&other.Context().Own<Kept<'a'>>(), &a) << "each run has its own";
      g_ended.clear();
    }
    EXPECT_EQ(g_ended, (std::vector<std::string>{"a?"})) << "the other run's went with it";
    g_ended.clear();
  }
  EXPECT_EQ(g_ended, (std::vector<std::string>{"b", "a"})) << "destroyed with the run, while it is current";
  g_owner = nullptr;
}

}  // namespace
