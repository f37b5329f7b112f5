#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"

namespace {

TEST(Animator, IntegerParametersDefaultToZero) {
  Engine engine;
  auto* animator = Object::Create("body")->AddComponent<Animator>();
  EXPECT_EQ(animator->GetInteger("Mode"), 0);
  animator->SetInteger("Mode", 4);
  EXPECT_EQ(animator->GetInteger("Mode"), 4);
  EXPECT_EQ(animator->GetInteger("mode"), 0);
}

TEST(ParticleSystem, PlaysForItsDurationOfGameTimeAndStopsWhenHidden) {
  Engine engine;
  Object* o = Object::Create("blast");
  auto* effect = o->AddComponent<ParticleSystem>();
  effect->duration = 0.5f;
  effect->Play();
  engine.Run(0.25, 0.125f);
  EXPECT_TRUE(effect->IsPlaying());
  engine.Run(0.25, 0.125f);
  EXPECT_FALSE(effect->IsPlaying());

  effect->loop = true;
  effect->playOnAwake = true;
  o->SetActive(false);
  o->SetActive(true);  // plays on activation
  engine.Run(3, 0.125f);
  EXPECT_TRUE(effect->IsPlaying());
  o->SetActive(false);
  EXPECT_FALSE(effect->IsPlaying());
}

}  // namespace
