#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "platform/Pending.h"
#include "platform/Routine.h"
#include "support/Recorder.h"

namespace {

struct Runner : Component {
  Journal log;
  RoutineHandle handle;

  Routine Steps() {
    log.push_back("begin");
    co_await Wait(1.0);
    log.push_back("after 1s");
    co_await NextFrame();
    log.push_back("next frame");
    co_await WaitRealtime(0.5);
    log.push_back("after 0.5 real");
  }
  Routine Inner() {
    log.push_back("inner begin");
    co_await Wait(0.2);
    log.push_back("inner end");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer resumed");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      log.push_back("tick");
    }
  }
};

Runner* MakeRunner() {
  Object* o = Object::Create("runner");
  return o->AddComponent<Runner>();
}

TEST(Routines, RunToFirstAwaitThenResumeOnlyFromTheFrameStep) {
  Engine engine;
  Runner* r = MakeRunner();
  r->handle = r->StartRoutine(r->Steps());
  EXPECT_EQ(r->log, (Journal{"begin"}));
  for (int i = 0; i < 9; ++i) engine.Step(0.1f);
  EXPECT_EQ(r->log.size(), 1u) << "0.9 s is not yet 1 s";
  engine.Step(0.1f);
  EXPECT_EQ(r->log.back(), "after 1s");
  engine.Step(0.1f);
  EXPECT_EQ(r->log.back(), "next frame");
  engine.SetApplicationPaused(true);  // game time stands still; real time goes on
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(r->log.back(), "after 0.5 real");
  EXPECT_FALSE(r->IsRunning(r->handle));
}

TEST(Routines, GameTimeWaitsStandStillWhileSuspended) {
  Engine engine;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Steps());
  engine.SetApplicationPaused(true);
  for (int i = 0; i < 50; ++i) engine.Step(0.1f);
  EXPECT_EQ(r->log, (Journal{"begin"}));
}

TEST(Routines, StopByHandleCancelsOnlyThatRoutine) {
  Engine engine;
  Runner* r = MakeRunner();
  RoutineHandle a = r->StartRoutine(r->Forever());
  RoutineHandle b = r->StartRoutine(r->Steps());
  engine.Step(0.1f);
  r->StopRoutine(a);
  EXPECT_FALSE(a);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 1);
  EXPECT_TRUE(r->IsRunning(b));
}

TEST(Routines, AnObjectSwitchedOffDropsItsPendingRoutinesForGood) {
  Engine engine;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Steps());
  r->Invoke("Later", 0.5, [r] { r->log.push_back("invoked"); });
  engine.Step(0.1f);
  r->GetObject()->SetActive(false);
  EXPECT_FALSE(r->IsInvoking("Later"));
  r->GetObject()->SetActive(true);
  for (int i = 0; i < 30; ++i) engine.Step(0.1f);
  EXPECT_EQ(r->log, (Journal{"begin"}));
}

TEST(Routines, DestroyedComponentsReleaseTheirRoutines) {
  Engine engine;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Forever());
  r->StartRoutine(r->Outer());
  Object::Destroy(r->GetObject());  // ASan would report a leaked or dangling frame
  engine.Step(0.1f);
}

TEST(Routines, NestedRoutineFinishesBeforeTheOuterContinues) {
  Engine engine;
  Runner* r = MakeRunner();
  r->StartRoutine(r->Outer());
  EXPECT_EQ(r->log, (Journal{"inner begin"}));
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(r->log, (Journal{"inner begin", "inner end", "outer resumed"}));
}

TEST(Routines, InvokeRunsOnceAfterItsDelayAndCanBeCancelledByName) {
  Engine engine;
  Runner* r = MakeRunner();
  r->Invoke("A", 0.3, [r] { r->log.push_back("A"); });
  r->Invoke("B", 0.3, [r] { r->log.push_back("B"); });
  EXPECT_TRUE(r->IsInvoking("A"));
  r->CancelInvoke("B");
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_EQ(r->log, (Journal{"A"}));
  EXPECT_FALSE(r->IsInvoking("A"));
}

TEST(Routines, ARoutineMayStopItselfOrStartAnother) {
  Engine engine;
  struct Self : Component {
    RoutineHandle mine;
    int runs = 0;
    Routine Once() {
      co_await NextFrame();
      ++runs;
      StopRoutine(mine);
      mine = StartRoutine(Again());
      co_await NextFrame();
      ++runs;  // never reached: stopped above
    }
    Routine Again() {
      co_await NextFrame();
      runs += 10;
    }
  };
  Object* o = Object::Create("self");
  auto* s = o->AddComponent<Self>();
  s->mine = s->StartRoutine(s->Once());
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(s->runs, 11);
}

TEST(Routines, StartingOnAnInactiveComponentDoesNothing) {
  Engine engine;
  Runner* r = MakeRunner();
  r->GetObject()->SetActive(false);
  RoutineHandle h = r->StartRoutine(r->Steps());
  EXPECT_FALSE(h);
  EXPECT_TRUE(r->log.empty());
}

TEST(Routines, WaitUntilResumesWhenTheConditionHolds) {
  Engine engine;
  struct Waiter : Component {
    bool flag = false;
    bool done = false;
    Routine Go() {
      co_await WaitUntil([this] { return flag; });
      done = true;
    }
  };
  Object* o = Object::Create("w");
  auto* w = o->AddComponent<Waiter>();
  w->StartRoutine(w->Go());
  engine.Step(0.1f);
  EXPECT_FALSE(w->done);
  w->flag = true;
  engine.Step(0.1f);
  EXPECT_TRUE(w->done);
}

// A routine waiting for an outside service's answer resumes with it in the next frame; the first
// answer counts, and an answer that comes after the routine was dropped lands harmlessly.
TEST(Routines, APendingValueResumesTheRoutineWithTheFirstAnswer) {
  Engine engine;
  struct Asker : Component {
    std::function<void(int, std::string)> answer;
    std::vector<std::string> got;
    Routine Ask() {
      Pending<std::pair<int, std::string>> reply;
      answer = reply.Completer();
      const std::pair<int, std::string> r = co_await reply;
      got.push_back(std::to_string(r.first) + " " + r.second);
    }
  };
  auto* asker = Object::Create("asker")->AddComponent<Asker>();
  asker->StartRoutine(asker->Ask());
  engine.Step(0.1f);
  EXPECT_TRUE(asker->got.empty());
  asker->answer(7, "first");
  asker->answer(8, "second");
  EXPECT_TRUE(asker->got.empty()) << "resumed only from the frame step";
  engine.Step(0.1f);
  EXPECT_EQ(asker->got, (std::vector<std::string>{"7 first"}));

  RoutineHandle h = asker->StartRoutine(asker->Ask());
  asker->StopRoutine(h);
  asker->answer(9, "late");
  engine.Step(0.1f);
  EXPECT_EQ(asker->got.size(), 1u);
}

}  // namespace
