// The bot presses only what a person could press: a button that is shown, interactable and not
// covered, after its reaction time, at the button's screen point.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "sim/Bot.h"

namespace {
Button* MakeButton(const char* name, Object* parent) {
  Object* o = Object::Create(name, parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = {300, 120};
  o->AddComponent<Image>();
  return o->AddComponent<Button>();
}
}  // namespace

TEST(BotTest, PressesOnlyAShownInteractableUncoveredButtonAfterItsReactionTime) {
  Engine engine;
  Object* screen = Object::Create("WinScreen");
  screen->AddComponent<Canvas>()->sortingOrder = 20;
  Button* next = MakeButton("Next", screen);
  int presses = 0;
  next->AddListener([&] { ++presses; });

  Object* cover = Object::Create("Overlay");
  cover->AddComponent<Canvas>()->sortingOrder = 50;
  Object* blocker = Object::Create("Blocker", cover);
  blocker->AddComponent<RectTransform>()->Stretch();
  blocker->AddComponent<Image>()->raycastTarget = true;
  engine.Step(0.01f);

  Bot bot(BotStrategy{}, false, 1);
  double t = 0;
  auto watch = [&](double seconds) {
    for (double end = t + seconds; t < end; t += 0.05) bot.Act(t);
  };

  watch(2);  // covered
  EXPECT_EQ(presses, 0);
  cover->SetActive(false);
  next->SetInteractable(false);
  watch(2);
  EXPECT_EQ(presses, 0);
  next->SetInteractable(true);
  next->GetObject()->SetActive(false);
  watch(2);
  EXPECT_EQ(presses, 0);

  next->GetObject()->SetActive(true);
  watch(Bot::kReactionSeconds - 0.1);
  EXPECT_EQ(presses, 0);
  watch(0.2);
  EXPECT_EQ(presses, 1);
  ASSERT_EQ(bot.Presses().size(), 1u);
  EXPECT_EQ(bot.Presses()[0].path, "WinScreen/Next");
  EXPECT_TRUE(bot.Presses()[0].reached);
}
