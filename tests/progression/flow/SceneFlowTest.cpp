/*
 * Checks what comes up by itself after the GamePlay scene loads: a single-player level, an online
 * match, the selection screen or the main menu. The outcome depends on the remote switches, the
 * stored tutorial flag and level, and the request flags left in GameSetting by the win screen.
 * FlowRig registers a builder for the scene, so a load creates the components and a following
 * engine step runs their first frame, where the choice is made. GameSetting is shared by the rig,
 * the components and the recorders, so the recorded lines show the mode at the moment of the start
 * rather than afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/LoaderScene.h"
#include "core/GamePlayManager.h"
#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "core/Static_Events.h"
#include "engine/Engine.h"
#include "match/Character_Asset.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/flow/Direct_Play.h"
#include "progression/flow/First_Scene.h"
#include "progression/flow/FlowTemplates.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/levels/Level_Manager.h"
#include "progression/selection/Player_Selection_Manager.h"
#include "progression/selection/SelectionTemplates.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "services/ApplicationStandIn.h"
#include "support/FakeAds.h"

namespace {

// What started by itself after a load, and in which mode the shared state was at that moment.
struct Starts {
  std::vector<std::string> lines;  // "level single", "level online", "online online", ...
  // Not owned. FlowRig sets it in its constructor, before an event can reach OnlineConnect, which
  // reads it without a null check.
  GameSetting* gs = nullptr;
};

// Stands in for level creation: records the mode in which the level is being built.
class RecordingLevel_Manager : public Level_Manager {
public:
  // Not owned. CreateLevel uses it without a null check, so Build sets it straight after adding
  // the component, before the first frame runs.
  Starts* starts = nullptr;
  void CreateLevel() override {
    // The base version is not called, so no table is built and the recorded line is the trace of
    // the level start.
    starts->lines.push_back(std::string("level ") + (_GameSetting->IsMultiplayer ? "online" : "single"));
  }
};

// Stands in for the online match-making on the bus.
struct OnlineConnect {
  Starts* starts;
  explicit OnlineConnect(Starts* s) : starts(s) {
    // The bus is given this object's address, so the destructor has to unsubscribe the same object
    // and method pair, and copying is deleted.
    Static_Events::Get().Multiplayer_Connect.ConnectIt.Subscribe(this, &OnlineConnect::ConnectIt);
  }
  ~OnlineConnect() {
    Static_Events::Get().Multiplayer_Connect.ConnectIt.Unsubscribe(this, &OnlineConnect::ConnectIt);
  }
  OnlineConnect(const OnlineConnect&) = delete;
  OnlineConnect& operator=(const OnlineConnect&) = delete;
  void ConnectIt() {
    // The mode is read when the event arrives. "online single" would therefore mean that
    // match-making was started before IsMultiplayer was set.
    starts->lines.push_back(std::string("online ") + (starts->gs->IsMultiplayer ? "online" : "single"));
  }
};

// The gameplay scene reduced to the parts of its first screen: the gameplay manager, the main
// menu, the character selection screen, level creation and Direct_Play, in the scene's order.
struct FlowRig {
  GameKeys_Asset keys;
  Sound_Asset sounds;
  GameSetting gs;
  Character_Container_Asset characters;
  Starts starts;
  // Members are destroyed in reverse order, so the engine goes before the settings and assets
  // above it, to which the scene's components hold pointers.
  Engine engine;
  ApplicationStandIn app;
  std::unique_ptr<OnlineConnect> online;
  // Replaced by both Load and NextAfter, so the interstitial list covers just the latest load and
  // what led to it.
  std::unique_ptr<FakeAds> ads;

  // These four point into the scene built last. They are null until the first load, and each Build
  // overwrites them, so a pointer copied before a reload must not be used after it.
  Canvas* menu = nullptr;
  Player_Selection_Manager* selection = nullptr;
  RecordingLevel_Manager* level = nullptr;
  Direct_Play* direct = nullptr;
  // Taken by the scene-loaded callback, after Build and before the first frame, because the cover
  // is already gone once that frame has run.
  bool coverWhenBuilt = false;
  Connection sceneLoaded;

  // `remoteTutorial` / `remoteMode`: the remote texts (none: the remote values have not arrived).
  FlowRig(std::optional<std::string> remoteTutorial, std::optional<std::string> remoteMode,
          int storedTutorial, int storedLevel) {
    engine.Context().application = &app;
    gs._GameKeys = &keys;
    gs._SounData = &sounds;
    starts.gs = &gs;
    for (int id = 1; id <= 2; ++id) {
      auto ch = std::make_unique<Character_Asset>();
      ch->Id = id;
      ch->_OriginalName = "Character" + std::to_string(id);
      ch->CharacterPoseSprite = "pose" + std::to_string(id);
      characters._CharactersPrefab.push_back(std::move(ch));
    }
    // The reset comes first; done later, it could overwrite the two stored values the test asks
    // for.
    keys.ResetData();
    keys.Set_Tutorial(storedTutorial);
    keys.Set_LevelNumber(storedLevel);

    Object* remoteHolder = Object::Create("ByteBrewRemoteConfig");
    // The remote values have to survive scene loads, since the components built by a load read
    // them.
    Object::DontDestroyOnLoad(remoteHolder);
    auto* remote = remoteHolder->AddComponent<ByteBrewRemoteConfig>();
    // An empty optional is passed on as it is, which keeps "not arrived" distinct from a switch
    // whose text is "0".
    remote->Tutorial = remoteTutorial;
    remote->Mode = remoteMode;

    online = std::make_unique<OnlineConnect>(&starts);
    SceneManager::Register("GamePlay", [this] { Build(); });
    // Build has already set `direct` when this runs for GamePlay. The name check matters because
    // the loader scene also reports its load, at a time when `direct` is still null.
    sceneLoaded = SceneManager::AddSceneLoaded([this](const std::string& scene) {
      if (scene == "GamePlay") coverWhenBuilt = direct->BlackImage->ActiveSelf();
    });
  }

  // The order follows the dependencies: the selection screen is given the main menu object, and
  // Direct_Play is given the selection manager.
  void Build() {
    Object::Create("GamePlayManager")->AddComponent<GamePlayManager>()->_GameSetting = &gs;
    Object* mainMenu = Instantiate(SelectionTemplates::MainMenu(&gs));
    menu = mainMenu->GetComponent<Canvas>();
    Object* screen = Instantiate(SelectionTemplates::PlayerSelection(&gs, &characters, mainMenu, nullptr));
    selection = screen->GetComponent<Player_Selection_Manager>();
    level = Object::Create("Level_Manager")->AddComponent<RecordingLevel_Manager>();
    level->_GameSetting = &gs;
    level->starts = &starts;
    direct = Instantiate(FlowTemplates::DirectPlay(&gs, selection))->GetComponent<Direct_Play>();
  }

  // Loads "GamePlay" (outside a frame: at once), then runs the first frame of its components.
  void Load() {
    starts.lines.clear();
    ads = std::make_unique<FakeAds>();
    SceneManager::LoadScene("GamePlay");
    engine.Step(0.01f);
  }
  // The win screen's next action after a match in the given mode.
  void NextAfter(bool multiplayer) {
    // The mode has to be in place before NextBtn, which chooses the request flag by it. NextBtn
    // also reloads GamePlay, so there is no LoadScene here, and the step afterwards runs the first
    // frame of the new scene.
    gs.IsMultiplayer = multiplayer;
    starts.lines.clear();
    ads = std::make_unique<FakeAds>();
    level->NextBtn();
    engine.Step(0.01f);
  }

  bool SelectionShown() const {
    // An enabled canvas is not enough: the dialogue must also have the front sorting order to
    // count as shown.
    return selection->_PlayerSelectionDialogue->Enabled() &&
           selection->_PlayerSelectionDialogue->sortingOrder == Player_Selection_Manager::FrontOrder;
  }
  bool LightOn() const { return direct->_DirectionalLight->ActiveSelf(); }
};

TEST(SceneFlow, FirstScreenAfterEachKindOfLoad) {
  enum class Before { FirstPlay, NextAfterSingle, NextAfterOnline };
  // The rows below fill these fields by position, so a field that is added or moved changes the
  // meaning of every row.
  struct Case {
    const char* name;
    Before before;
    std::optional<std::string> tutorialSwitch, modeSwitch;
    int storedTutorial, storedLevel;
    // Expected:
    std::vector<std::string> starts;
    // `cover` is the state between the build and the first frame; the other four are read after
    // that frame.
    bool cover, menu, selectionShown, multiplayer, light;
    std::vector<std::string> interstitials;
  };
  using S = std::vector<std::string>;
  // A self-start on first play needs tutorial switch "1" and stored tutorial 0. Mode switch "0"
  // then goes online: level 1 has the cover and level 5 does not, though both start. Mode switch
  // "1" builds a single-player level for levels 1 and 2, while level 3 lands on the menu. A
  // pending next action comes before these rules: the guided-start row has mode switch "0" and
  // tutorial 0, yet it starts a single-player level.
  const Case cases[] = {
      {"next after a single-player level", Before::NextAfterSingle, "1", "1", 1, 4,
       S{"level single"}, true, false, false, false, true, S{"Next", "Single_OpenPlayerSelection"}},
      {"next after a single-player level during the guided start", Before::NextAfterSingle, "1", "0", 0, 2,
       S{"level single"}, true, false, false, false, true, S{"Next", "Single_OpenPlayerSelection"}},
      {"next after an online match", Before::NextAfterOnline, "1", "1", 1, 4,
       S{}, false, false, true, true, false, S{"Next", "Multiplayer_OpenPlayerSelection"}},
      {"first play, mode switch 0", Before::FirstPlay, "1", "0", 0, 1,
       S{"online online"}, true, false, false, true, false, S{}},
      {"first play, mode switch 0, past level 2", Before::FirstPlay, "1", "0", 0, 5,
       S{"online online"}, false, false, false, true, false, S{}},
      {"first play, mode switch 1, level 1", Before::FirstPlay, "1", "1", 0, 1,
       S{"level single"}, true, false, false, false, true, S{}},
      {"first play, mode switch 1, level 2", Before::FirstPlay, "1", "1", 0, 2,
       S{"level single"}, true, false, false, false, true, S{}},
      {"first play, mode switch 1, level 3", Before::FirstPlay, "1", "1", 0, 3,
       S{}, false, true, false, false, true, S{}},
      {"remote values not arrived", Before::FirstPlay, std::nullopt, std::nullopt, 0, 1,
       S{}, false, true, false, false, false, S{}},
      {"tutorial switch 0", Before::FirstPlay, "0", "0", 0, 1,
       S{}, false, true, false, false, false, S{}},
      {"tutorial done, mode switch 0", Before::FirstPlay, "1", "0", 1, 1,
       S{}, false, true, false, false, false, S{}},
      {"tutorial done, mode switch 1", Before::FirstPlay, "1", "1", 1, 2,
       S{}, false, true, false, false, false, S{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row keeps request flags, stored values and remote values from leaking
    // into the next row.
    FlowRig rig(c.tutorialSwitch, c.modeSwitch, c.storedTutorial, c.storedLevel);
    if (c.before == Before::FirstPlay) {
      rig.Load();
    } else {
      // The match before: a load that lands on the menu, then the win screen's next action.
      rig.keys.Set_Tutorial(1);
      rig.Load();
      // Had the earlier load started something by itself, the row would no longer describe a next
      // action taken from a normal match.
      ASSERT_TRUE(rig.starts.lines.empty());
      // The row's own flag goes in after the first load. With flag 0 and both switches as in the
      // guided-start row, that first load would have started an online match.
      rig.keys.Set_Tutorial(c.storedTutorial);
      rig.NextAfter(c.before == Before::NextAfterOnline);
    }
    EXPECT_EQ(rig.starts.lines, c.starts);
    // NextAfter reloads the scene and so overwrites this value; it describes the last load, not
    // the preparing one.
    EXPECT_EQ(rig.coverWhenBuilt, c.cover) << "black cover while the scene is built";
    EXPECT_FALSE(rig.direct->BlackImage->ActiveSelf()) << "no cover once the first screen is up";
    EXPECT_EQ(rig.menu->Enabled(), c.menu) << "main menu";
    EXPECT_EQ(rig.SelectionShown(), c.selectionShown) << "selection screen";
    EXPECT_EQ(rig.gs.IsMultiplayer, c.multiplayer);
    EXPECT_EQ(rig.LightOn(), c.light);
    EXPECT_EQ(rig.ads->interstitials, c.interstitials);
    // Both requests must be used up by now, or the next load would act on them again.
    EXPECT_FALSE(rig.gs.PlayDirectLevelMode);
    EXPECT_FALSE(rig.gs.OpenCharacterSelectionWithMultiplayer);
  }
}

TEST(SceneFlow, DirectLevelIsSinglePlayerEvenAfterAnOnlineMatchAndOnlyOnce) {
  // Tutorial 1 rules out the guided start, so a level that starts here can come from the request
  // flag alone.
  FlowRig rig("1", "1", 1, 3);
  rig.Load();
  // An online match was played; its next action was taken in single-player mode nonetheless
  // (the flag is what counts, whatever the mode left behind).
  rig.gs.IsMultiplayer = true;
  // Set by hand because NextBtn would choose the other flag in online mode, and this combination
  // could not be reached through it.
  rig.gs.PlayDirectLevelMode = true;
  rig.Load();
  EXPECT_EQ(rig.starts.lines, (std::vector<std::string>{"level single"}))
      << "IsMultiplayer is cleared before the level is built";
  rig.Load();
  EXPECT_TRUE(rig.starts.lines.empty()) << "the request is one-shot: the next load lands on the menu";
  EXPECT_TRUE(rig.menu->Enabled());
}

TEST(SceneFlow, CoverFollowsARemoteSwitchThatChangesBeforeTheFirstRun) {
  FlowRig rig("1", "1", 0, 1);
  // Load would also run the first frame. This test has to stop between the build and that frame,
  // so it does the two parts itself.
  rig.ads = std::make_unique<FakeAds>();
  SceneManager::LoadScene("GamePlay");
  ASSERT_TRUE(rig.direct->BlackImage->ActiveSelf());
  // At build time switch "1", tutorial 0 and level 1 promised a start, hence the cover. The first
  // frame now reads "0", and must both land on the menu and take the cover away.
  ByteBrewRemoteConfig::instance()->Tutorial = "0";
  rig.engine.Step(0.01f);
  EXPECT_TRUE(rig.starts.lines.empty());
  EXPECT_TRUE(rig.menu->Enabled());
  EXPECT_FALSE(rig.direct->BlackImage->ActiveSelf()) << "the menu is not left behind a black cover";
}

TEST(SceneFlow, LoaderSceneLoadsGamePlayOnceItsBarIsFull) {
  // Switch "0" and tutorial 1 make GamePlay land on the menu, which the last check relies on.
  FlowRig rig("0", "0", 1, 1);
  LoaderScene::Register();
  SceneManager::LoadScene(LoaderScene::kName);
  rig.engine.Step(0.01f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Loader");
  // With the 0.01 s step before it, this stops about 0.09 s short of the delay. The 0.2 s run that
  // follows ends about 0.11 s past it, so the two checks enclose the moment of the change.
  rig.engine.Run(FlowTemplates::kLoaderDelay - 0.1, 0.05f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Loader");
  rig.engine.Run(0.2, 0.05f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  EXPECT_TRUE(rig.menu->Enabled());
}

}  // namespace
