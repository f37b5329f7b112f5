#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "progression/tweens/TweenAnimationSystem.h"

namespace {

constexpr float kDt = 1.0f / 64;

void Advance(Engine& engine, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.Step(kDt);
}

TweenAnimationSystem* Animated(Object* o) {
  o->SetActive(false);
  auto* anim = o->AddComponent<TweenAnimationSystem>();
  anim->positionSpeed = anim->rotationSpeed = anim->scaleSpeed = 1;
  return anim;
}

TEST(TweenAnimationSystem, YoyoWithTwoLoopsGoesThereAndBackOnce) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* anim = Animated(o);
  anim->enablePositionAnimation = true;
  anim->LocalPosition = true;
  anim->Movement = {4, 0, 0};
  anim->LoopMode = 2;
  o->SetActive(true);
  Advance(engine, 1.0f);
  EXPECT_NEAR(o->LocalPosition().x, 4.0f, 0.1f);
  Advance(engine, 1.5f);
  EXPECT_EQ(o->LocalPosition(), Vec3::Zero());
  Advance(engine, 2.0f);
  EXPECT_EQ(o->LocalPosition(), Vec3::Zero()) << "the loops are spent";
}

TEST(TweenAnimationSystem, EndlessYoyoKeepsGoingThereAndBack) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* anim = Animated(o);
  anim->enableScaleAnimation = true;
  anim->Scale = {2, 2, 2};
  o->SetActive(true);
  Advance(engine, 10.5f);  // half way through the 11th loop, which runs from 2 back to 1
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 0.05f);
  Advance(engine, 1.0f);
  EXPECT_NEAR(o->LocalScale().x, 1.5f, 0.05f);
}

TEST(TweenAnimationSystem, EachPartWaitsItsOwnDelay) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* anim = Animated(o);
  anim->enablePositionAnimation = anim->enableRotationAnimation = anim->enableScaleAnimation = true;
  anim->LocalPosition = anim->LocalRotation = true;
  anim->Movement = {1, 0, 0};
  anim->Rotation_ = {0, 90, 0};
  anim->Scale = {3, 3, 3};
  anim->PositionDelay = 0.25f;
  anim->RotationDelay = 0.5f;
  anim->ScaleDelay = 0.75f;
  anim->LoopMode = 1;
  o->SetActive(true);
  Advance(engine, 0.375f);
  EXPECT_GT(o->LocalPosition().x, 0.0f);
  EXPECT_TRUE(o->LocalRotation().ApproxEquals(Quat::Identity()));
  EXPECT_EQ(o->LocalScale(), Vec3::One());
  Advance(engine, 0.25f);
  EXPECT_FALSE(o->LocalRotation().ApproxEquals(Quat::Identity()));
  EXPECT_EQ(o->LocalScale(), Vec3::One());
  Advance(engine, 0.25f);
  EXPECT_GT(o->LocalScale().x, 1.0f);
  Advance(engine, 2.0f);
  EXPECT_EQ(o->LocalPosition(), (Vec3{1, 0, 0}));
  EXPECT_TRUE(o->LocalRotation().ApproxEquals(Quat::Euler(0, 90, 0)));
  EXPECT_EQ(o->LocalScale(), (Vec3{3, 3, 3}));
}

TEST(TweenAnimationSystem, ReactivationStartsFreshFromTheCurrentValues) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* anim = Animated(o);
  anim->enablePositionAnimation = true;
  anim->LocalPosition = true;
  anim->Movement = {8, 0, 0};
  anim->LoopMode = 1;
  o->SetActive(true);
  Advance(engine, 0.5f);
  o->SetActive(false);
  const float stoppedAt = o->LocalPosition().x;
  EXPECT_NEAR(stoppedAt, 4.0f, 0.2f);
  Advance(engine, 3.0f);
  EXPECT_EQ(o->LocalPosition().x, stoppedAt) << "paused while inactive";

  o->SetActive(true);
  Advance(engine, 0.5f);  // a new 1 s tween from stoppedAt to 8
  EXPECT_NEAR(o->LocalPosition().x, stoppedAt + (8 - stoppedAt) * 0.5f, 0.2f);
  Advance(engine, 1.0f);
  EXPECT_EQ(o->LocalPosition().x, 8.0f);
}

TEST(TweenAnimationSystem, StopAnimationFreezesTheObject) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* anim = Animated(o);
  anim->enableScaleAnimation = true;
  anim->Scale = {2, 2, 2};
  o->SetActive(true);
  Advance(engine, 0.5f);
  anim->StopAnimation();
  const Vec3 stopped = o->LocalScale();
  Advance(engine, 2.0f);
  EXPECT_EQ(o->LocalScale(), stopped);
}

TEST(TweenAnimationSystem, PlayOnEnableOffWaitsForPlayAnimation) {
  Engine engine;
  Object* o = Object::Create("o");
  auto* anim = Animated(o);
  anim->PlayOnEnable = false;
  anim->enablePositionAnimation = true;
  anim->LocalPosition = true;
  anim->Movement = {1, 0, 0};
  anim->LoopMode = 1;
  o->SetActive(true);
  Advance(engine, 2.0f);
  EXPECT_EQ(o->LocalPosition(), Vec3::Zero());
  anim->PlayAnimation();
  Advance(engine, 2.0f);
  EXPECT_EQ(o->LocalPosition(), (Vec3{1, 0, 0}));
}

}  // namespace
