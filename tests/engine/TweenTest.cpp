#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/TweenManager.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so sampled values are exact too

struct Hook : Component {
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

void Steps(Engine& engine, int n, float dt = kDt) {
  for (int i = 0; i < n; ++i) engine.Step(dt);
}

TEST(Tween, EndsExactlyOnTheTargetAndCompletesOnce) {
  Engine engine;
  Object* o = Object::Create("o");
  o->SetLocalPosition({0.1f, -3.3f, 7.7f});
  int completed = 0;
  Tween t = Tweens::MoveLocal(o, {0.3f, 0.7f, -1.3f}, 1.0f)
                .SetEase(Ease::OutElastic)
                .OnComplete([&] { ++completed; });
  for (int i = 0; i < 70; ++i) engine.Step(1.0f / 60);
  EXPECT_EQ(o->LocalPosition(), (Vec3{0.3f, 0.7f, -1.3f}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST(Tween, CountsFromTheFrameAfterItWasCreated) {
  Engine engine;
  Object* outside = Object::Create("outside");
  Tweens::MoveLocal(outside, {4, 0, 0}, 1.0f);
  engine.Step(kDt);
  EXPECT_EQ(outside->LocalPosition().x, 1.0f);  // created between frames: the next frame counts

  Object* inside = Object::Create("inside");
  auto* hook = inside->AddComponent<Hook>();
  hook->onUpdate = [&] {
    Tweens::MoveLocal(inside, {4, 0, 0}, 1.0f);
    hook->onUpdate = nullptr;
  };
  engine.Step(kDt);
  EXPECT_EQ(inside->LocalPosition().x, 0.0f);  // created in this frame: none of its time counts
  Steps(engine, 4);
  EXPECT_EQ(inside->LocalPosition().x, 4.0f);
}

TEST(Tween, CapturesTheStartValueWhenTheDelayIsOver) {
  Engine engine;
  Object* o = Object::Create("o");
  Tween t = Tweens::MoveLocal(o, {10, 0, 0}, 1.0f).SetDelay(1.0f);
  Steps(engine, 2);
  EXPECT_EQ(o->LocalPosition().x, 0.0f);
  o->SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  Steps(engine, 4);                // 0.5 s of delay left, then 0.5 s of tween
  EXPECT_EQ(o->LocalPosition().x, 8.0f);
  Steps(engine, 2);
  EXPECT_EQ(o->LocalPosition().x, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

struct LoopCase {
  LoopType type;
  int loops;
  int steps;  // of kDt; the tween runs 0 -> 1 in 1 s per loop
  float expected;
  bool active;
};

TEST(Tween, LoopsOfEachType) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 5, 0.25f, true},       // second loop restarts from 0
      {LoopType::Restart, 3, 20, 1.0f, false},      // ends on the end value
      {LoopType::Yoyo, 2, 5, 0.75f, true},          // second loop runs back
      {LoopType::Yoyo, 2, 20, 0.0f, false},         // there and back: ends where it began
      {LoopType::Yoyo, 3, 20, 1.0f, false},
      {LoopType::Incremental, 3, 6, 1.5f, true},    // continues by the same change
      {LoopType::Incremental, 3, 20, 3.0f, false},
      {LoopType::Yoyo, -1, 41, 0.25f, true},        // forever
      {LoopType::Restart, 1, 20, 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops
                                    << " steps " << c.steps);
    Engine engine;
    Object* o = Object::Create("o");
    Tween t = Tweens::MoveLocal(o, {1, 0, 0}, 1.0f).SetLoops(c.loops, c.type);
    Steps(engine, c.steps);
    EXPECT_EQ(o->LocalPosition().x, c.expected);
    EXPECT_EQ(t.IsActive(), c.active);
  }
}

TEST(Tween, RealTimeTweensIgnoreTimeScaleAndSuspension) {
  Engine engine;
  Object* game = Object::Create("game");
  Object* real = Object::Create("real");
  Tweens::Scale(game, {2, 2, 2}, 1.0f);
  Tweens::Scale(real, {2, 2, 2}, 1.0f).SetUpdate(true);
  Time::SetTimeScale(0);
  Steps(engine, 2);
  EXPECT_EQ(game->LocalScale(), Vec3::One());
  EXPECT_EQ(real->LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  Time::SetTimeScale(1);
  engine.SetApplicationPaused(true);
  Steps(engine, 2);
  EXPECT_EQ(game->LocalScale(), Vec3::One());
  EXPECT_EQ(real->LocalScale(), (Vec3{2, 2, 2}));
  engine.SetApplicationPaused(false);
  Steps(engine, 4);
  EXPECT_EQ(game->LocalScale(), (Vec3{2, 2, 2}));
}

TEST(Tween, PauseAndPlayByTargetTouchOnlyThatObjectsTweens) {
  Engine engine;
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  auto* rect = a->AddComponent<RectTransform>();
  rect->anchoredPosition = {0, 0};
  Tweens::MoveLocal(a, {1, 0, 0}, 1.0f);
  Tweens::AnchorPos(rect, {0, 8}, 1.0f);
  Tweens::MoveLocal(b, {1, 0, 0}, 1.0f);
  engine.Step(kDt);
  EXPECT_EQ(Tweens::PauseAll(a), 2);
  EXPECT_EQ(Tweens::PauseAll(a), 0);  // already paused
  Steps(engine, 2);
  EXPECT_EQ(a->LocalPosition().x, 0.25f);
  EXPECT_EQ(rect->anchoredPosition.Get().y, 2.0f);
  EXPECT_EQ(b->LocalPosition().x, 0.75f);
  EXPECT_EQ(Tweens::PlayAll(a), 2);
  engine.Step(kDt);
  EXPECT_EQ(a->LocalPosition().x, 0.5f);  // resumes where it stood
  EXPECT_EQ(rect->anchoredPosition.Get().y, 4.0f);
}

TEST(Tween, KilledTweenStopsWithoutCompletingAndItsHandleOutlivesTheEngine) {
  Tween kept;
  bool completed = false;
  {
    Engine engine;
    Object* o = Object::Create("o");
    kept = Tweens::MoveLocal(o, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    engine.Step(kDt);
    kept.Kill();
    Steps(engine, 8);
    EXPECT_EQ(o->LocalPosition().x, 0.25f);
    kept = Tweens::MoveLocal(o, {1, 0, 0}, 1.0f);  // still running when the engine goes
  }
  EXPECT_FALSE(completed);
  EXPECT_FALSE(kept.IsActive());
  kept.Pause();
  kept.Play();
  kept.Kill();
  EXPECT_EQ(kept.Target(), nullptr);
}

TEST(Tween, DestroyedTargetsTweensAreDropped) {
  Engine engine;
  Object* parent = Object::Create("parent");
  Object* child = Object::Create("child", parent);
  auto* image = child->AddComponent<Image>();
  bool completed = false;
  Tween fill = Tweens::Fill(image, 0, 1.0f).OnComplete([&] { completed = true; });
  Tween move = Tweens::Move(parent, {5, 5, 5}, 1.0f);
  engine.Step(kDt);
  Object::Destroy(parent);  // takes the child and its image too
  Steps(engine, 8);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST(Tween, ZeroDurationLandsOnTheEndWithinTheFrame) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* hook = o->AddComponent<Hook>();
  engine.Step(kDt);
  hook->onUpdate = [&] {
    o->SetLocalScale(Vec3::Zero());
    Tweens::Scale(o, {3, 3, 3}, 0);
    hook->onUpdate = nullptr;
  };
  engine.Step(kDt);
  EXPECT_EQ(o->LocalScale(), (Vec3{3, 3, 3}));
  // Endless loops of nothing to animate end at once rather than spinning.
  Tween endless = Tweens::MoveLocal(o, {1, 1, 1}, 0).SetLoops(-1, LoopType::Yoyo);
  engine.Step(kDt);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(o->LocalPosition(), (Vec3{1, 1, 1}));
}

TEST(Tween, RotationTurnsTheShortWay) {
  Engine engine;
  Object* o = Object::Create("o");
  o->SetLocalEulerAngles({0, 350, 0});
  Tweens::RotateLocal(o, {0, 10, 0}, 1.0f);
  Steps(engine, 2);
  EXPECT_TRUE(o->LocalRotation().ApproxEquals(Quat::Euler(0, 0, 0)));
  Steps(engine, 2);
  EXPECT_TRUE(o->LocalRotation().ApproxEquals(Quat::Euler(0, 10, 0)));
}

TEST(Tween, CompletionCallbackMayStartAndKillTweens) {
  Engine engine;
  Object* o = Object::Create("o");
  Tween first;
  Tween second;
  first = Tweens::MoveLocal(o, {1, 0, 0}, 0.5f).OnComplete([&] {
    first.Kill();
    second = Tweens::MoveLocal(o, {2, 0, 0}, 0.5f);
  });
  Steps(engine, 2);
  EXPECT_EQ(o->LocalPosition().x, 1.0f);
  EXPECT_TRUE(second.IsActive());
  Steps(engine, 2);
  EXPECT_EQ(o->LocalPosition().x, 2.0f);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Easing::Name(e)));
    EXPECT_EQ(Easing::Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 1), 1.0f);
    EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
    // Continuous at the ends: no jump in the first or last hundredth.
    EXPECT_NEAR(Easing::Evaluate(e, 0.001f), 0.0f, 0.05f);
    EXPECT_NEAR(Easing::Evaluate(e, 0.999f), 1.0f, 0.05f);
  }
  EXPECT_FALSE(Easing::FromName("Wobbly").has_value());
}

TEST(Easing, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},    {Ease::InQuad, 0.5f, 0.25f},  {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InCirc, 0.5f, 0.13397f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InOutQuint, 0.25f, 0.015625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
  }
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
}

}  // namespace
