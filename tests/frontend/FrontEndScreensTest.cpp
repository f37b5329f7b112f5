#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/SavedMute.h"
#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "content/GameData.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "frontend/ScreenCapture.h"
#include "frontend/TextCache.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiQuery.h"
#include "sim/Bot.h"
#include "sim/BotStrategy.h"
#include "support/WindowShots.h"
#include "support/NeedsDisplay.h"

namespace {

Trace::Fields Event(const char* kind, const char* name) { return {{"kind", kind}, {"name", name}}; }

// Frames until Due() names a screen (or `limit` frames without one).
std::string RunUntilDue(ScreenCapture& capture, int limit, int* frames = nullptr) {
  for (int i = 1; i <= limit; ++i) {
    std::string name = capture.Due();
    if (!name.empty()) {
      if (frames) *frames = i;
      return name;
    }
  }
  return "";
}

TEST(ScreenCapture, SavesEachNamedScreenOnceAfterItSettled) {
  Engine engine;
  ScreenCapture capture("shots");
  capture.Hear(Event("scene", "Loader"));
  int frames = 0;
  EXPECT_EQ(RunUntilDue(capture, 100, &frames), "loader");
  EXPECT_EQ(frames, ScreenCapture::kSceneSettleFrames);
  EXPECT_EQ(capture.PathFor("loader"), (std::filesystem::path("shots") / "loader.png").string());
  capture.Hear(Event("scene", "Loader"));
  EXPECT_EQ(RunUntilDue(capture, 100), "") << "a screen already saved is not saved again";

  capture.Hear(Event("screen", "Menu"));
  EXPECT_EQ(RunUntilDue(capture, 100), "") << "nothing on the screen can be pressed yet";
  Object* menu = Object::Create("MainMenu");
  menu->AddComponent<Canvas>();
  Object* play = Object::Create("Play", menu);
  play->AddComponent<RectTransform>()->sizeDelta = {300, 100};
  play->AddComponent<Button>();
  EXPECT_EQ(RunUntilDue(capture, 100, &frames), "menu");
  EXPECT_EQ(frames, ScreenCapture::kScreenSettleFrames);

  capture.Hear(Event("screen", "Win"));
  capture.Due();
  capture.Hear(Event("screen", "Menu"));
  EXPECT_EQ(RunUntilDue(capture, 100), "") << "the win screen went before it settled; the menu is saved already";
  capture.Hear(Event("screen", "Win"));
  capture.Due();
  Object* next = Object::Create("Next", menu);
  next->AddComponent<RectTransform>()->anchoredPosition = {0, 300};
  next->GetComponent<RectTransform>()->sizeDelta = {300, 100};
  next->AddComponent<Button>();
  EXPECT_EQ(RunUntilDue(capture, 100, &frames), "win") << "it is saved when it comes back";
  EXPECT_EQ(frames, ScreenCapture::kScreenSettleFrames) << "counted from the button that came in last";

  capture.Hear(Event("screen", "Match"));
  EXPECT_EQ(RunUntilDue(capture, 100), "") << "the match waits for its word buttons";

  capture.Hear(Event("screen", "Selection"));
  Object* ad = Object::Create("AdOverlay");
  ad->AddComponent<Canvas>()->sortingOrder = 5000;
  EXPECT_EQ(RunUntilDue(capture, 100), "") << "a full-screen ad is in front";
  ad->SetActive(false);
  EXPECT_EQ(RunUntilDue(capture, 100), "selection");

  capture.Hear({{"kind", "speech"}, {"name", "Bob"}});
  capture.Hear({{"kind", "screen"}});
  capture.Hear(Event("scene", "Splash"));
  capture.Hear({{"kind", "speech"}, {"name", "Bob"}});
  EXPECT_EQ(RunUntilDue(capture, 100), "splash") << "other lines and lines without a name change nothing";
}

// What one screenshot showed, read at the moment it was taken.
struct Shot {
  std::string path;
  std::string scene;
  std::string front;  // the frontmost shown canvas
  bool expected = false;
  int textsDrawn = 0;
  int colours = 0;  // distinct colours on a grid over the picture
  int level = 0;
};

bool Clickable(const std::string& root, const std::string& name) {
  for (const UiQuery::ButtonInfo& info : UiQuery::ClickableButtons()) {
    const Object* o = info.button->GetObject();
    const Object* top = o;
    while (top->Parent()) top = top->Parent();
    if (top->Name() == root && o->Name() == name) return true;
  }
  return false;
}

bool Active(const std::string& path) {
  Object* o = UiQuery::Find(path);
  return o && o->ActiveInHierarchy();
}

// Each main screen: whether the UI model shows it, and whether it has any text to draw (the
// loader shows the game's name over a picture of its table).
struct Expected {
  std::function<bool()> shown;
  bool hasText;
};
const std::map<std::string, Expected>& ExpectedScreens() {
  static const std::map<std::string, Expected> screens{
      {"loader", {[] { return SceneManager::ActiveSceneName() == "Loader" && Active("Loader/Title") && Active("Loader/Table"); }, true}},
      {"menu", {[] { return Clickable("MainMenu", "LevelModeBtn") && Active("MainMenu/Level"); }, true}},
      {"rateus", {[] { return Clickable("Zentrova", "NotNow") && Clickable("Zentrova", "Star5"); }, true}},
      {"selection", {[] { return Clickable("PlayerSelection", "Play"); }, true}},
      {"match", {[] { return ScreenCapture::WordButtonsShown() && Active("MatchHud/Panel/Level"); }, true}},
      {"win", {[] { return Active("WinScreen/Dialogue") && Active("WinScreen/Dialogue/Next"); }, true}},
      {"fail", {[] { return Active("FailScreen/Dialogue") && Active("FailScreen/Dialogue/Retry"); }, true}},
  };
  return screens;
}

// The game from its start in the window, with a seeded bot that wins the first level, answers
// the rating dialog the first level's win offers, goes on to the next and fails it: every main
// screen is saved by the trace-driven screenshot hook and checked when it is taken.
TEST(FrontEndGame, TheBotPlaysThroughEveryMainScreenAndEachIsCapturedAsShown) {
  NEEDS_DISPLAY();
  Log::SetQuiet(true);
  GameContent::ContentError error;
  auto content = GameContent::Load(GameContent::DefaultDir, error);
  ASSERT_TRUE(content) << error.Text();
  const std::filesystem::path dir = WindowShots::Dir();
  for (const auto& [name, _] : ExpectedScreens()) std::filesystem::remove(dir / (name + ".png"));

  // With this seed the bot's one mistake in ten falls in the second level.
  constexpr std::uint64_t kSeed = 6;
  std::vector<std::string> screens;
  std::map<std::string, Shot> shots;
  std::uint64_t renders = 0;
  {
    // The game's own screens are under test here: no app-open ad covers the loader. The rating
    // dialog is offered at the first level.
    const std::filesystem::path remote = dir / "remote-config.json";
    std::ofstream(remote) << R"({"SDKEnableOpenAds": false, "UserReviewLevelNo": 1})";
    ASSERT_TRUE(std::filesystem::exists(remote)) << remote;
    AppSetup::Options setupOptions;
    setupOptions.seed = kSeed;
    setupOptions.remoteConfigPaths = {remote.string()};
    AppSetup setup(setupOptions, *content);
    Engine& engine = setup.GetEngine();
    FrontEnd::Options options = FrontEnd::Unpaced(1.0f / 30.0f);
    options.muteMemory = SavedMute();
    options.screenshotDir = dir.string();
    FrontEnd w(engine, options);
    ASSERT_TRUE(w.Ok()) << w.Error();

    std::string problem;
    Bot bot(*BotStrategy::Parse("mistakes:0.1", problem), false, kSeed);
    engine.Tracer().SetListener([&](const Trace::Fields& line) {
      bot.Hear(line);
      w.Hear(line);
      if (line["kind"] == "screen") screens.push_back(line["name"]);
    });
    w.OnScreenshot([&](const std::string& name, const std::string& path) {
      Shot& shot = shots[name];
      shot.path = path;
      shot.scene = SceneManager::ActiveSceneName();
      auto canvases = UiQuery::CanvasesFrontToBack();
      if (!canvases.empty()) shot.front = canvases.front()->GetObject()->Name();
      if (auto it = ExpectedScreens().find(name); it != ExpectedScreens().end()) shot.expected = it->second.shown();
      shot.textsDrawn = w.Texts().DrawnLastFrame();
      shot.level = GameData::Get().Keys.Get_LevelNumber();
      shot.colours = WindowShots::DistinctColours(w);
    });

    setup.LoadFirstScene();
    // Five minutes of game time at most; the run takes about one.
    for (int frame = 0; frame < 9000 && !shots.count("fail"); ++frame)
      ASSERT_TRUE(w.Frame([&bot] { bot.Act(Time::RealtimeSinceStartup()); }));
    renders = w.Texts().Renders();
    engine.Tracer().SetListener(nullptr);
  }
  Log::SetQuiet(false);

  // Won, then the next level, then failed.
  const auto win = std::find(screens.begin(), screens.end(), "Win");
  ASSERT_NE(win, screens.end());
  EXPECT_NE(std::find(win, screens.end(), "Match"), screens.end()) << "the next level starts after the win";
  EXPECT_NE(std::find(win, screens.end(), "Fail"), screens.end());
  EXPECT_GT(renders, 0u);

  for (const auto& [name, expected] : ExpectedScreens()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(shots.count(name)) << "no screenshot of this screen";
    const Shot& shot = shots[name];
    EXPECT_TRUE(std::filesystem::exists(shot.path));
    EXPECT_TRUE(shot.expected) << "the UI model did not show it; scene " << shot.scene << ", front canvas " << shot.front;
    if (expected.hasText) {
      EXPECT_GT(shot.textsDrawn, 0) << "no text in the picture";
    }
    EXPECT_GE(shot.colours, 3) << "the picture is (nearly) a single colour";
  }
  EXPECT_EQ(shots["fail"].level, shots["match"].level + 1) << "the failed match is the level after the won one";
}

}  // namespace
