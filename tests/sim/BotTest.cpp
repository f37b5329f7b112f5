// The bot presses only what a person could press: a button that is shown, interactable and not
// covered, after its reaction time, at the button's screen point.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/UiPaths.h"
#include "sdk/dialogs/NoInternetDialog.h"
#include "sdk/review/RateUsOrientationManager.h"
#include "services/ApplicationStandIn.h"
#include "sim/Bot.h"

namespace {
Button* MakeButton(const char* name, Object* parent, Vec2 at = {0, 0}) {
  Object* o = Object::Create(name, parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->anchoredPosition = at;
  rect->sizeDelta = {300, 120};
  o->AddComponent<Image>();
  return o->AddComponent<Button>();
}

Object* MakeScreen(const char* name, int order) {
  Object* screen = Object::Create(name);
  screen->AddComponent<Canvas>()->sortingOrder = order;
  return screen;
}

// The paths the bot pressed, in order.
std::vector<std::string> Pressed(const Bot& bot) {
  std::vector<std::string> paths;
  for (const Bot::Press& press : bot.Presses()) paths.push_back(press.path);
  return paths;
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
  // Order 50 puts this canvas above the win screen's 20, and its stretched image takes the
  // raycasts meant for the button below.
  cover->AddComponent<Canvas>()->sortingOrder = 50;
  Object* blocker = Object::Create("Blocker", cover);
  blocker->AddComponent<RectTransform>()->Stretch();
  blocker->AddComponent<Image>()->raycastTarget = true;
  engine.Step(0.01f);

  Bot bot(BotStrategy{}, false, 1);
  double t = 0;
  // The clock is captured by reference and carries on between calls, so the bot sees one
  // continuous timeline in steps of 0.05 s.
  auto watch = [&](double seconds) {
    for (double end = t + seconds; t < end; t += 0.05) bot.Act(t);
  };

  watch(2);  // covered
  EXPECT_EQ(presses, 0);
  cover->SetActive(false);
  // Each obstacle is removed only as the next takes its place, so every wait tests a single reason
  // for not pressing.
  next->SetInteractable(false);
  watch(2);
  EXPECT_EQ(presses, 0);
  next->SetInteractable(true);
  next->GetObject()->SetActive(false);
  watch(2);
  EXPECT_EQ(presses, 0);

  next->GetObject()->SetActive(true);
  // The reaction time must count from when the button became pressable, not from the six seconds
  // already watched. Stopping 0.1 s short gives no press, and the next 0.2 s crosses the limit and
  // gives exactly one.
  watch(Bot::kReactionSeconds - 0.1);
  EXPECT_EQ(presses, 0);
  watch(0.2);
  EXPECT_EQ(presses, 1);
  ASSERT_EQ(bot.Presses().size(), 1u);
  EXPECT_EQ(bot.Presses()[0].path, "WinScreen/Next");
  EXPECT_TRUE(bot.Presses()[0].reached);
}

// The rating dialog in front of the win screen is answered first, through presses: a rating of
// one to five stars and Submit, or Not Now, drawn from the run's seed.
TEST(BotTest, AnswersTheRatingDialogBeforeAnythingBehindIt) {
  std::set<std::string> answers;
  // Forty seeds are enough runs for each possible answer to turn up; the trace names the seed that
  // failed.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Engine engine;
    Object* screen = Object::Create("WinScreen");
    screen->AddComponent<Canvas>()->sortingOrder = 20;
    MakeButton("Next", screen);
    Object* sdk = Object::Create("Zentrova");
    Object* dialog = Instantiate(RateUsOrientationManager::Prefab(), sdk);
    dialog->SetActive(true);
    engine.Step(0.01f);

    Bot bot(BotStrategy{}, false, seed);
    for (double t = 0; t < 3; t += 0.05) bot.Act(t);
    EXPECT_FALSE(dialog->ActiveSelf());
    std::string answer;
    for (const Bot::Press& press : bot.Presses()) {
      // Only presses before the win screen's button belong to the dialog's answer.
      if (press.path == "WinScreen/Next") break;
      ASSERT_EQ(press.path.rfind("Zentrova/", 0), 0u) << press.path;
      // Cuts the nine characters of the parent's name and slash, so a press on Star3 and then on
      // NotNow is stored as "Star3 NotNow ".
      answer += press.path.substr(9) + " ";
    }
    ASSERT_FALSE(bot.Presses().empty());
    EXPECT_EQ(bot.Presses().back().path, "WinScreen/Next") << "the win screen comes after the dialog";
    answers.insert(answer);
  }
  // The sets must be equal: each of the six answers has to occur at least once and no other may. A
  // star press is followed by NotNow in all five rated answers.
  EXPECT_EQ(answers, (std::set<std::string>{"NotNow ", "Star1 NotNow ", "Star2 NotNow ", "Star3 NotNow ",
                                            "Star4 NotNow ", "Star5 NotNow "}));
}

// The no-internet dialog gets Retry, never Quit.
TEST(BotTest, RetriesTheNoInternetDialog) {
  Engine engine;
  ApplicationStandIn app;
  engine.Context().application = &app;
  Object* sdk = Object::Create("Zentrova");
  Object* dialog = Instantiate(NoInternetDialog::Prefab(), sdk);
  dialog->SetActive(true);
  engine.Step(0.01f);
  Bot bot(BotStrategy{}, false, 1);
  for (double t = 0; t < 2; t += 0.05) bot.Act(t);
  ASSERT_FALSE(bot.Presses().empty());
  EXPECT_EQ(bot.Presses().front().path, "Zentrova/Retry");
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_EQ(app.QuitRequests(), 0);
}

// The screens are asked front first: one without a rule, or whose rule has nothing to press,
// leaves the choice to the screen behind. Nothing here covers anything.
TEST(BotTest, AScreenWithNothingToPressLeavesTheChoiceToTheScreenBehind) {
  {
    SCOPED_TRACE("a screen the bot has no rule for, in front of the win screen");
    Engine engine;
    MakeButton("Next", MakeScreen(UiPaths::WinScreen::kScreen, 20));
    MakeButton("Next", MakeScreen("Notice", 30), {0, 300});
    engine.Step(0.01f);
    Bot bot(BotStrategy{}, false, 1);
    for (double t = 0; t < 1; t += 0.05) bot.Act(t);
    const std::vector<std::string> pressed = Pressed(bot);
    EXPECT_EQ(std::set<std::string>(pressed.begin(), pressed.end()), std::set<std::string>{"WinScreen/Next"});
  }
  // The tutorial pointer on the word button, as the tutorial moves it there: dismissed now and
  // then, else the word is pressed.
  std::set<std::string> firstPresses;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Engine engine;
    Button* word = MakeButton(UiPaths::MatchHud::WordName(0).c_str(), MakeScreen(UiPaths::MatchHud::kScreen, 10),
                              {-400, 0});
    Object* hand = Object::Create(UiPaths::Tutorial::kHand, MakeScreen(UiPaths::Tutorial::kScreen, 15));
    hand->AddComponent<RectTransform>();
    hand->SetParent(word->GetObject());
    MakeButton(UiPaths::Tutorial::kSkip, hand, {400, 0})->AddListener([hand] { hand->SetActive(false); });
    int said = 0;
    word->AddListener([&] { ++said; });
    engine.Step(0.01f);
    Bot bot(BotStrategy{}, false, seed);
    for (double t = 0; t < 2; t += 0.05) bot.Act(t);
    ASSERT_FALSE(bot.Presses().empty());
    EXPECT_GT(said, 0) << "the word is pressed, with or without the pointer";
    firstPresses.insert(bot.Presses().front().path);
  }
  EXPECT_EQ(firstPresses, (std::set<std::string>{"MatchHud/Skip", "MatchHud/Word0"}));
}

// A match of the other mode: left through the pause panel when the game started it by itself,
// played when it was chosen on the menu, and played too when the game starts it again before any
// match has ended (so the run goes on); the turn's hand pointer marks the guided match, played.
TEST(BotTest, LeavesAMatchOfTheOtherModeOnlyWhenTheGameStartedItAndNotTwiceInARow) {
  const struct {
    const char* name;
    std::vector<const char*> heard;  // screen lines since the gameplay scene loaded
    bool pointer;
    std::vector<std::string> presses;  // the pointer's Skip left out
  } cases[] = {
      {"started by itself", {}, false, {"MatchHud/Pause", "PausePanel/Home"}},
      {"chosen on the menu", {"Menu"}, false, {"MatchHud/Word0"}},
      {"the guided match", {}, true, {"MatchHud/Word0"}},
      {"online, the bot's own mode", {"MatchMaking"}, false, {"MatchHud/Word0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Object* hud = MakeScreen(UiPaths::MatchHud::kScreen, 10);
    Button* word = MakeButton(UiPaths::MatchHud::WordName(0).c_str(), hud, {-400, 0});
    Button* pause = MakeButton(UiPaths::MatchHud::kPause, hud, {0, -400});
    Object* panel = MakeScreen(UiPaths::PausePanel::kScreen, 30);
    MakeButton(UiPaths::PausePanel::kHome, panel)->AddListener([panel] { panel->SetActive(false); });
    panel->SetActive(false);
    pause->AddListener([panel] { panel->SetActive(true); });
    if (c.pointer) {
      Object* hand = Object::Create(UiPaths::Tutorial::kHand, word->GetObject());
      hand->AddComponent<RectTransform>();
      MakeButton(UiPaths::Tutorial::kSkip, hand, {400, 0});
    }
    engine.Step(0.01f);
    Bot bot(BotStrategy{}, true, 1);  // the online bot
    double now = 0;
    // Acts until the bot has made `presses` presses (the pointer's Skip left out), or for 3 s.
    const auto play = [&](std::size_t presses) {
      std::vector<std::string> pressed;
      for (const double end = now + 3; now < end && pressed.size() < presses; now += 0.05) {
        bot.Act(now);
        pressed = Pressed(bot);
        std::erase(pressed, "MatchHud/Skip");
      }
      return pressed;
    };
    bot.Hear({{"kind", "scene"}, {"name", "GamePlay"}});
    for (const char* screen : c.heard) bot.Hear({{"kind", "screen"}, {"name", screen}});
    const std::vector<std::string> pressed = play(c.presses.size());
    EXPECT_EQ(pressed, c.presses);
    if (pressed.back() != "PausePanel/Home") continue;
    SCOPED_TRACE("the game starts it by itself again");
    bot.Hear({{"kind", "scene"}, {"name", "GamePlay"}});
    EXPECT_EQ(play(3).back(), "MatchHud/Word0");
  }
}
