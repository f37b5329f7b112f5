#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "progression/tweens/AssignMultiplePosition.h"

namespace {

constexpr float kDt = 1.0f / 64;

// When the slide of `rect` began, worked back from where a linear slide of `speed` seconds
// from `from` to `to` (along x) stands at engine time `now`.
float SlideStart(const RectTransform* rect, float from, float to, float speed, float now) {
  return now - (rect->anchoredPosition.Get().x - from) / (to - from) * speed;
}

struct Screen {
  Object* root;
  AssignMultiplePosition* slider;
  std::vector<RectTransform*> rects;

  explicit Screen(int count) {
    root = Object::Create("Screen");
    root->SetActive(false);
    slider = root->AddComponent<AssignMultiplePosition>();
    for (int i = 0; i < count; ++i) {
      Object* element = Object::Create("Element" + std::to_string(i), root);
      rects.push_back(element->AddComponent<RectTransform>());
      slider->ObjToPosition.push_back(element);
      slider->PositionsStart.push_back({-100.0f, float(i), 0});
      slider->PositionsEnd.push_back({100.0f, float(i) * 2, 0});
    }
    slider->speed = 1;
    slider->initialDelay = 0.2f;
    slider->DelayFactor = 0.1f;
  }
};

TEST(AssignMultiplePosition, ActivationSlidesEachElementOneDelayFactorAfterTheLast) {
  Engine engine;
  Screen screen(5);
  screen.slider->OnEnableBool = true;
  screen.root->SetActive(true);
  for (auto* rect : screen.rects) EXPECT_EQ(rect->anchoredPosition.Get().x, -100.0f) << "jumps to the start first";

  for (int i = 0; i < 64; ++i) engine.Step(kDt);  // 1 s: every slide has begun, none has ended
  const float expected[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(SlideStart(screen.rects[i], -100, 100, 1, 1.0f), expected[i], kDt + 1e-4f) << "element " << i;

  for (int i = 0; i < 64; ++i) engine.Step(kDt);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.rects[i]->anchoredPosition, (Vec2{100.0f, float(i) * 2}));
}

TEST(AssignMultiplePosition, WithoutOnEnableBoolActivationLeavesElementsWhereTheyAre) {
  Engine engine;
  Screen screen(2);
  screen.rects[0]->anchoredPosition = {7, 7};
  screen.root->SetActive(true);
  for (int i = 0; i < 100; ++i) engine.Step(kDt);
  EXPECT_EQ(screen.rects[0]->anchoredPosition, (Vec2{7, 7}));
}

TEST(AssignMultiplePosition, CloseEverythingSlidesBackWithoutJumpAndCountsSkippedElements) {
  Engine engine;
  Screen screen(3);
  Object* plain = Object::Create("NotUi", screen.root);  // no anchored position: passed over
  screen.slider->ObjToPosition.insert(screen.slider->ObjToPosition.begin() + 1, plain);
  screen.slider->PositionsStart.insert(screen.slider->PositionsStart.begin() + 1, Vec3{});
  screen.slider->PositionsEnd.insert(screen.slider->PositionsEnd.begin() + 1, Vec3{});
  screen.slider->initialDelay = 0;
  screen.root->SetActive(true);
  for (auto* rect : screen.rects) rect->anchoredPosition = {100, 0};

  screen.slider->CloseEverything();
  EXPECT_EQ(screen.rects[0]->anchoredPosition.Get().x, 100.0f) << "no jump to the start";
  for (int i = 0; i < 64; ++i) engine.Step(kDt);
  // Elements 0, 2, 3 of the list start at 0, 0.2 and 0.3 s: the skipped one still took a step.
  EXPECT_NEAR(SlideStart(screen.rects[0], 100, -100, 1, 1.0f), 0.0f, kDt + 1e-4f);
  EXPECT_NEAR(SlideStart(screen.rects[1], 100, -100, 1, 1.0f), 0.2f, kDt + 1e-4f);
  EXPECT_NEAR(SlideStart(screen.rects[2], 100, -100, 1, 1.0f), 0.3f, kDt + 1e-4f);
  EXPECT_EQ(plain->LocalPosition(), Vec3::Zero());
}

TEST(AssignMultiplePosition, DeactivationPausesTheSlides) {
  Engine engine;
  Screen screen(1);
  screen.slider->OnEnableBool = true;
  screen.slider->initialDelay = 0;
  screen.root->SetActive(true);
  for (int i = 0; i < 32; ++i) engine.Step(kDt);
  screen.root->SetActive(false);
  const Vec2 paused = screen.rects[0]->anchoredPosition;
  for (int i = 0; i < 64; ++i) engine.Step(kDt);
  EXPECT_EQ(screen.rects[0]->anchoredPosition, paused);
  EXPECT_GT(paused.x, -100.0f);
  EXPECT_LT(paused.x, 100.0f);
}

}  // namespace
