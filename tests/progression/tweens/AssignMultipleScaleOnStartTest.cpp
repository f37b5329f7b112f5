#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "progression/tweens/AssignMultipleScaleOnStart.h"

namespace {

constexpr float kDt = 1.0f / 64;

// Start time of a linear growth from 0 to 1 of `speed` seconds, worked back from the scale now.
float GrowthStart(const Object* o, float speed, float now) { return now - o->LocalScale().x * speed; }

struct Row {
  Object* root;
  AssignMultipleScaleOnStart* grower;
  std::vector<Object*> items;

  explicit Row(int count) {
    root = Object::Create("Row");
    root->SetActive(false);
    grower = root->AddComponent<AssignMultipleScaleOnStart>();
    for (int i = 0; i < count; ++i) {
      items.push_back(Object::Create("Item" + std::to_string(i), root));
      grower->ObjToScale.push_back(items.back());
    }
    grower->speed = 1;
    grower->initialDelay = 0.2f;
    grower->DelayFactor = 0.1f;
    grower->OnEnableBool = true;
  }
};

TEST(AssignMultipleScaleOnStart, AnInactiveObjectLeavesNoGapInTheDelays) {
  Engine engine;
  Row row(3);
  row.items[1]->SetActive(false);
  row.items[1]->SetLocalScale({5, 5, 5});
  row.root->SetActive(true);
  EXPECT_EQ(row.items[0]->LocalScale(), Vec3::Zero()) << "set to the start scale first";

  for (int i = 0; i < 48; ++i) engine.Step(kDt);  // 0.75 s
  EXPECT_NEAR(GrowthStart(row.items[0], 1, 0.75f), 0.2f, kDt + 1e-4f);
  EXPECT_NEAR(GrowthStart(row.items[2], 1, 0.75f), 0.3f, kDt + 1e-4f);
  EXPECT_EQ(row.items[1]->LocalScale(), (Vec3{5, 5, 5})) << "a switched-off object is left alone";

  for (int i = 0; i < 64; ++i) engine.Step(kDt);
  EXPECT_EQ(row.items[0]->LocalScale(), Vec3::One());
  EXPECT_EQ(row.items[2]->LocalScale(), Vec3::One());
}

TEST(AssignMultipleScaleOnStart, RealTimeGrowthIgnoresAStoppedClock) {
  for (bool realTime : {false, true}) {
    Engine engine;
    engine.SetTimeScale(0);
    Row row(1);
    row.grower->initialDelay = 0;
    row.grower->Out_Of_Time_Scale = realTime;
    row.root->SetActive(true);
    for (int i = 0; i < 80; ++i) engine.Step(kDt);
    EXPECT_EQ(row.items[0]->LocalScale(), realTime ? Vec3::One() : Vec3::Zero()) << "real time " << realTime;
  }
}

TEST(AssignMultipleScaleOnStart, SkipAnimationLandsOnTheEndScaleWithoutDelay) {
  Engine engine;
  Row row(2);
  row.grower->initialDelay = 3;
  row.root->SetActive(true);
  engine.Step(kDt);
  row.grower->SkipAnimation();
  engine.Step(kDt);
  engine.Step(kDt);
  for (Object* item : row.items) EXPECT_EQ(item->LocalScale(), Vec3::One());
  for (int i = 0; i < 400; ++i) engine.Step(kDt);  // the paused growths never come back
  for (Object* item : row.items) EXPECT_EQ(item->LocalScale(), Vec3::One());
}

TEST(AssignMultipleScaleOnStart, DestructionPausesTheGrowthOfObjectsThatLiveOn) {
  Engine engine;
  Row row(1);
  Object* outside = Object::Create("Outside");
  row.grower->ObjToScale = {outside};
  row.grower->initialDelay = 0;
  row.root->SetActive(true);
  for (int i = 0; i < 16; ++i) engine.Step(kDt);
  Object::Destroy(row.root);
  engine.Step(kDt);
  const Vec3 paused = outside->LocalScale();
  for (int i = 0; i < 64; ++i) engine.Step(kDt);
  EXPECT_EQ(outside->LocalScale(), paused);
  EXPECT_LT(paused.x, 1.0f);
}

}  // namespace
