#include <gtest/gtest.h>

#include <vector>

#include "content/ScreenWatcher.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/Trace.h"

namespace {

TEST(ScreenWatcher, WritesEachChangeOfTheScreenInFrontOnceAndStaysQuietUnderAnOutcome) {
  Engine engine;
  std::vector<std::string> screens;
  engine.Tracer().SetListener([&](const Trace::Fields& line) {
    if (line["kind"] == "screen") screens.push_back(line["name"]);
  });
  GameSetting gs;
  auto* menu = Object::Create("Menu")->AddComponent<Canvas>();
  auto* selection = Object::Create("Selection")->AddComponent<Canvas>();
  Object* matchMaking = Object::Create("Panel");
  auto* hud = Object::Create("Hud")->AddComponent<Canvas>();
  selection->sortingOrder = -1;  // closed: behind everything
  hud->SetEnabled(false);
  matchMaking->SetActive(false);
  auto* watcher = Object::Create("Watcher")->AddComponent<ScreenWatcher>();
  watcher->_GameSetting = &gs;
  watcher->MenuCanvas = menu;
  watcher->SelectionCanvas = selection;
  watcher->MatchMakingPanel = matchMaking;
  watcher->MatchCanvas = hud;

  engine.Step(0.1f);
  engine.Step(0.1f);
  selection->sortingOrder = 3;
  engine.Step(0.1f);
  menu->SetEnabled(false);
  selection->SetEnabled(false);
  matchMaking->SetActive(true);
  engine.Step(0.1f);
  matchMaking->SetActive(false);
  hud->SetEnabled(true);
  engine.Step(0.1f);
  gs.Mode = GameSetting::Mode_::Win;
  hud->SetEnabled(false);
  menu->SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_EQ(screens, (std::vector<std::string>{"Menu", "Selection", "MatchMaking", "Match"}));
}

}  // namespace
