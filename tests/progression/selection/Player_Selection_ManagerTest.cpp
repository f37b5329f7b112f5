/*
 * Runs the character selection screen as a player would meet it: paging, buying with coins or a
 * rewarded video, selecting, opening from the menu, starting a match and playing voice lines.
 * SelectionRig builds the menu, HUD and screen from their templates on a real engine, and a test
 * writes the store first, then calls Build(), then clicks buttons or steps time. Results are read
 * back from the stored keys, the visible widgets and the fakes for ads and analytics.
 * PlayAndPurchaseLog adds the events those fakes leave out, through the global Static_Events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "core/Static_Events.h"
#include "engine/Engine.h"
#include "match/Character_Asset.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/ScrollSnap.h"
#include "platform/Text.h"
#include "platform/UiQuery.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/selection/Player_Selection_Info.h"
#include "progression/selection/Player_Selection_Manager.h"
#include "progression/selection/SelectionTemplates.h"
#include "sdk/hub/Zentrova.h"
#include "support/FakeAds.h"
#include "support/FakeAnalytics.h"

namespace {

// Hears the purchase events and the two play channels, which FakeAnalytics does not record.
struct PlayAndPurchaseLog {
  // One list for all four channels, so a comparison also catches an unexpected event and a wrong
  // order.
  std::vector<std::string> events;
  PlayAndPurchaseLog() {
    auto& e = Static_Events::Get();
    e.AnalyticsEvents.CoinPurchase.Subscribe(this, &PlayAndPurchaseLog::Coin);
    e.AnalyticsEvents.RVPurchase.Subscribe(this, &PlayAndPurchaseLog::RV);
    e.LevelManagerEvents.CreateLevel.Subscribe(this, &PlayAndPurchaseLog::CreateLevel);
    e.Multiplayer_Connect.ConnectIt.Subscribe(this, &PlayAndPurchaseLog::ConnectIt);
  }
  // Static_Events is global and outlives this object, so each subscription made in the constructor
  // has to be undone here, or a later raise would call into a destroyed listener.
  ~PlayAndPurchaseLog() {
    auto& e = Static_Events::Get();
    e.AnalyticsEvents.CoinPurchase.Unsubscribe(this, &PlayAndPurchaseLog::Coin);
    e.AnalyticsEvents.RVPurchase.Unsubscribe(this, &PlayAndPurchaseLog::RV);
    e.LevelManagerEvents.CreateLevel.Unsubscribe(this, &PlayAndPurchaseLog::CreateLevel);
    e.Multiplayer_Connect.ConnectIt.Unsubscribe(this, &PlayAndPurchaseLog::ConnectIt);
  }
  // The subscriptions are tied to this object's address. A copy would not be subscribed, yet its
  // destructor would still try to unsubscribe.
  PlayAndPurchaseLog(const PlayAndPurchaseLog&) = delete;
  PlayAndPurchaseLog& operator=(const PlayAndPurchaseLog&) = delete;

  void Coin(const std::string& a, const std::string& b) { events.push_back("CoinPurchase " + a + "|" + b); }
  void RV(const std::string& a, const std::string& b) { events.push_back("RVPurchase " + a + "|" + b); }
  void CreateLevel() { events.push_back("CreateLevel"); }
  void ConnectIt() { events.push_back("ConnectIt"); }
};

// The main menu, a stand-in HUD canvas and the selection screen built from their
// templates over six characters priced 0, 15, 30, ... Declared before the engine, the data
// assets outlive the scene's teardown. Write the store between construction and Build().
struct SelectionRig {
  GameKeys_Asset keys;
  Sound_Asset sounds;
  GameSetting gs;
  Character_Container_Asset cc;
  Engine engine;

  Object* menu = nullptr;
  Canvas* hud = nullptr;
  Object* screen = nullptr;
  Player_Selection_Manager* m = nullptr;
  // Counts each press of the right button, including those the screen makes itself when it scrolls
  // to the selected character.
  int rightPresses = 0;

  SelectionRig() {
    gs._GameKeys = &keys;
    gs._SounData = &sounds;
    sounds.ButtonSound = AudioClip::Make("button", 0.2);
    for (int id = 1; id <= 6; ++id) {
      auto ch = std::make_unique<Character_Asset>();
      ch->Id = id;
      ch->_OriginalName = "Hero" + std::to_string(id);
      ch->Type = id <= 3 ? "Beginner" : "Skilled";
      // Gives 0, 15, 30, 45, 60 and 75 for ids 1 to 6, so the first character is free and page 3
      // costs 30.
      ch->Price = (id - 1) * 15;
      ch->CharacterPoseSprite = "pose_" + std::to_string(id);
      // All three stages share this one clip, so a random voice pick has a single possible result
      // per character and a test can compare it exactly.
      ch->_Stage_2_Voice = AudioClip::Make("voice" + std::to_string(id), 1.0);
      ch->_Stage_1_Voices = {ch->_Stage_2_Voice};
      ch->_Stage_3_Voice = {ch->_Stage_2_Voice};
      cc._CharactersPrefab.push_back(std::move(ch));
    }
    // The selected character defaults to 1 on an empty store, so owning it here makes the starting
    // selection an unlocked one.
    keys.Set_CharacterLock(1, 1);
  }

  // The menu and the HUD object must exist before the screen, whose template takes both. The
  // single short step at the end performs the components' first run, so the screen has read the
  // store when this returns and later writes don't count as starting state.
  void Build() {
    menu = Instantiate(SelectionTemplates::MainMenu(&gs));
    Object* hudObject = Object::Create("Hud");
    hud = hudObject->AddComponent<Canvas>();
    hud->sortingOrder = 10;
    screen = Instantiate(SelectionTemplates::PlayerSelection(&gs, &cc, menu, hudObject));
    m = screen->GetComponent<Player_Selection_Manager>();
    m->_RightBtn->AddListener([this] { ++rightPresses; });
    engine.Step(0.01f);  // first run
  }

  // The path has to exist below the screen and carry a Button, because the result of Find is used
  // without a check.
  Button* At(const char* path) const { return screen->Find(path)->GetComponent<Button>(); }
  bool Shown(const char* path) const { return screen->Find(path)->ActiveSelf(); }
  std::string TextAt(const char* path) const {
    return screen->Find(path)->GetComponent<Text>()->GetText();
  }
  // Pages to `index` with the screen's own right button.
  void PageTo(int index) {
    while (m->_Snap->CurrentPage() < index) ASSERT_TRUE(At("Next")->Click());
  }
  // Compares the clip as well as the playing state, since voice lines go through the same audio
  // source.
  bool ButtonSoundPlaying() const {
    return m->_AudioSource->clip == sounds.ButtonSound && m->_AudioSource->IsPlaying();
  }
  // Advances in steps of 0.05 s and rounds up: Run(0.12) takes three steps and covers 0.15 s. Time
  // limits in the tests need at least one step of slack.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) engine.Step(0.05f);
  }
};

TEST(Player_Selection_Manager, BuildsOnePagePerCharacterMarkedFromItsOwnStoredLock) {
  SelectionRig rig;
  rig.keys.Set_CharacterLock(4, 1);  // bought out of order: pages 1 and 4 carry no lock mark
  rig.keys.Set_Currency(7);
  rig.Build();
  ASSERT_EQ(rig.m->list.size(), 6u);
  // Characters 1 and 4 are unlocked. The count is taken from the separate locks, not from an
  // assumption that unlocking goes in order.
  EXPECT_EQ(rig.m->totalUnlock, 2);
  EXPECT_EQ(rig.m->_Snap->PageCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const std::string page = "Snap/Content/Page" + std::to_string(i + 1);
    Object* o = rig.screen->Find(page);
    ASSERT_NE(o, nullptr) << page;
    // Page order and list order must agree, because tests and screen use the same index for both.
    EXPECT_EQ(o->GetComponent<Player_Selection_Info>(), rig.m->list[static_cast<std::size_t>(i)]);
    // Indexes 0 and 3 are characters 1 and 4, the two with a stored lock of 1.
    const bool locked = i != 0 && i != 3;
    EXPECT_EQ(rig.m->list[static_cast<std::size_t>(i)]->IsLock(), locked) << page;
    EXPECT_EQ(o->Find("Lock")->ActiveSelf(), locked) << page;
    EXPECT_EQ(o->Find("Pose")->GetComponent<Image>()->sprite, "pose_" + std::to_string(i + 1));
  }
  EXPECT_EQ(rig.TextAt("Currency"), "7");
  EXPECT_FALSE(rig.hud->IsShown()) << "the HUD waits hidden until play starts";
  EXPECT_EQ(rig.TextAt("Name"), "Hero1");
  EXPECT_EQ(rig.TextAt("Type"), "Beginner");
  EXPECT_EQ(rig.TextAt("Select/Caption"), "Selected");
  EXPECT_FALSE(rig.At("Select")->Interactable());
  EXPECT_TRUE(rig.At("Play")->Interactable());
}

// One purchase attempt: the coins before it, whether it should succeed, and the coins stored
// afterwards. When nothing is bought, `left` equals `balance`.
struct BuyCase {
  int balance;
  bool bought;
  int left;
};

class BuyWithCoins : public ::testing::TestWithParam<BuyCase> {};

// Page 3 costs 30.
TEST_P(BuyWithCoins, PaysThePriceOrChangesNothing) {
  const BuyCase c = GetParam();
  SelectionRig rig;
  FakeAds ads;
  PlayAndPurchaseLog log;
  rig.keys.Set_Currency(c.balance);
  rig.Build();
  // Pages count from 0, so index 2 is page 3 with character id 3.
  rig.PageTo(2);
  const bool affordable = c.balance >= 30;
  // Exactly one way to unlock is on offer: the coin button when the balance covers the price, the
  // rewarded video button when it doesn't.
  EXPECT_EQ(rig.Shown("Price"), affordable);
  EXPECT_EQ(rig.Shown("RV"), !affordable);
  EXPECT_FALSE(rig.Shown("Select"));
  EXPECT_EQ(rig.TextAt("Price/Caption"), "30");
  EXPECT_EQ(rig.At("Price")->GetComponent<Image>()->sprite,
            affordable ? SelectionTemplates::PriceEnableSprite : SelectionTemplates::PriceDisableSprite);
  EXPECT_FALSE(rig.At("Play")->Interactable()) << "no play on a locked character";

  // Called directly because the coin button is hidden when the price is out of reach. This way the
  // handler's own balance check is tested, not just the hidden button.
  rig.m->BuyBtn();
  EXPECT_TRUE(rig.ButtonSoundPlaying());
  EXPECT_EQ(rig.keys.Get_Currency(), c.left);
  EXPECT_EQ(rig.keys.Get_CharacterLock(3), c.bought ? 1 : 0);
  // A purchase also selects the character. A refused one leaves the default selection of 1.
  EXPECT_EQ(rig.keys.Get_CharacterSelected(), c.bought ? 3 : 1);
  EXPECT_EQ(rig.TextAt("Currency"), std::to_string(c.bought ? c.left : c.balance));
  if (c.bought) {
    EXPECT_TRUE(rig.m->PurchasedThroughCoin);
    EXPECT_EQ(rig.m->totalUnlock, 2);
    EXPECT_FALSE(rig.m->list[2]->IsLock());
    EXPECT_FALSE(rig.screen->Find("Snap/Content/Page3/Lock")->ActiveSelf());
    EXPECT_TRUE(rig.Shown("Select"));
    EXPECT_FALSE(rig.Shown("Price"));
    EXPECT_EQ(rig.TextAt("Select/Caption"), "Selected");
    EXPECT_FALSE(rig.At("Select")->Interactable());
    EXPECT_TRUE(rig.At("Play")->Interactable());
    EXPECT_EQ(log.events, (std::vector<std::string>{"CoinPurchase Character|3"}));
  } else {
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(rig.At("Play")->Interactable());
  }
  // Pressing the coin button without enough coins doesn't fall through to a rewarded video.
  EXPECT_TRUE(ads.rewarded.empty());
}

// One coin short, the exact price, and more than enough: 29 stays 29, 30 goes to 0 and 100 leaves
// 70.
INSTANTIATE_TEST_SUITE_P(Player_Selection_Manager, BuyWithCoins,
                         ::testing::Values(BuyCase{29, false, 29}, BuyCase{30, true, 0},
                                           BuyCase{100, true, 70}));

TEST(Player_Selection_Info, BuyNeverLeavesANegativeBalance) {
  SelectionRig rig;
  rig.cc._CharactersPrefab[1]->Price = -5;  // a bad price in the data must not mint coins
  // Two below the largest int. Subtracting a price of -5 would give 2147483650, which is 3 too
  // many, so the balance has to stop at 2147483647.
  rig.keys.Set_Currency(2147483645);
  rig.Build();
  ASSERT_TRUE(rig.m->list[1]->Buy());
  EXPECT_EQ(rig.keys.Get_Currency(), 2147483647) << "saturates instead of wrapping";
  // Changed after the pages were built at 30. Ending on 0 shows that the price is read at the
  // moment of buying, as a remembered 30 would leave 10.
  rig.cc._CharactersPrefab[2]->Price = 40;
  rig.keys.Set_Currency(40);
  ASSERT_TRUE(rig.m->list[2]->Buy());
  EXPECT_EQ(rig.keys.Get_Currency(), 0);
}

TEST(Player_Selection_Manager, RewardedUnlockOnlyWhenTheVideoGrantsIt) {
  SelectionRig rig;
  FakeAds ads;
  PlayAndPurchaseLog log;
  Object* hubObject = Object::Create("Zentrova");
  auto* hub = hubObject->AddComponent<Zentrova>();
  hub->SetEnabled(false);  // only its shared ad state is used here
  rig.keys.Set_Currency(5);
  rig.Build();
  // Gets past the one-second scroll to the selected character, so that from here on only the test
  // turns pages.
  rig.Run(2);
  rig.PageTo(4);
  // Set well into the past, so an untouched time and a restarted one can't be mistaken for each
  // other.
  const DateTime before = Clock::Utc().AddSeconds(-100);
  hub->lastAdShownTime = before;

  // A video that grants nothing must leave the lock, the selection, the ad time and the event log
  // as they were, with the button still there for another try.
  ads.grant = false;
  ASSERT_TRUE(rig.At("RV")->Click());
  EXPECT_EQ(rig.keys.Get_CharacterLock(5), 0);
  EXPECT_EQ(rig.keys.Get_CharacterSelected(), 1);
  EXPECT_TRUE(rig.Shown("RV"));
  EXPECT_EQ(hub->lastAdShownTime, before);
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(rig.ButtonSoundPlaying());

  ads.grant = true;
  ASSERT_TRUE(rig.At("RV")->Click());
  // Both presses asked for a video, so the refused attempt is listed as well.
  EXPECT_EQ(ads.rewarded, (std::vector<std::string>{"CharacterPurchased", "CharacterPurchased"}));
  EXPECT_FALSE(rig.m->PurchasedThroughCoin);
  EXPECT_EQ(rig.keys.Get_CharacterLock(5), 1);
  EXPECT_EQ(rig.keys.Get_CharacterSelected(), 5);
  EXPECT_EQ(rig.keys.Get_Currency(), 5) << "a rewarded unlock costs no coins";
  EXPECT_EQ(rig.m->totalUnlock, 2);
  EXPECT_FALSE(rig.Shown("RV"));
  EXPECT_EQ(rig.TextAt("Select/Caption"), "Selected");
  EXPECT_EQ(hub->lastAdShownTime, Clock::Utc()) << "interstitial pacing restarts";
  EXPECT_EQ(log.events, (std::vector<std::string>{"RVPurchase Character|5"}));
}

TEST(Player_Selection_Manager, SelectingAnUnlockedCharacterStoresIt) {
  SelectionRig rig;
  rig.keys.Set_CharacterLock(2, 1);
  rig.Build();
  rig.PageTo(1);
  // Unlocked but not the stored selection, so the button is live. After the click it reads
  // "Selected" and goes dead without a page change.
  EXPECT_EQ(rig.TextAt("Select/Caption"), "Select");
  EXPECT_TRUE(rig.At("Select")->Interactable());
  ASSERT_TRUE(rig.At("Select")->Click());
  EXPECT_EQ(rig.keys.Get_CharacterSelected(), 2);
  EXPECT_EQ(rig.TextAt("Select/Caption"), "Selected");
  EXPECT_FALSE(rig.At("Select")->Interactable());
  EXPECT_TRUE(rig.ButtonSoundPlaying());
  ASSERT_TRUE(rig.At("Previous")->Click());
  EXPECT_EQ(rig.TextAt("Select/Caption"), "Select") << "the first character is no longer selected";
}

// `stored` is the character id in the store and `presses` the expected right-button presses. An id
// from 1 to 6 needs id - 1 presses; an id outside that range shows the first page and logs an
// error.
struct ScrollCase {
  int stored;
  int presses;
  bool error;
};

class ScrollToSelected : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollToSelected, OneSecondAfterCreationTheSelectedCharacterIsShown) {
  const ScrollCase c = GetParam();
  SelectionRig rig;
  LogCapture capture;
  // With all of them unlocked, each page shows the Select button, whose caption is checked below.
  // A locked page would show a price or video button.
  for (int id = 1; id <= 6; ++id) rig.keys.Set_CharacterLock(id, 1);
  rig.keys.Set_CharacterSelected(c.stored);
  rig.Build();
  // Together with the step in Build() this stays below one second, so nothing may have moved yet.
  // The next 0.2 s crosses the limit.
  rig.Run(0.9);
  EXPECT_EQ(rig.rightPresses, 0);
  rig.Run(0.2);
  EXPECT_EQ(rig.rightPresses, c.presses);
  EXPECT_EQ(rig.m->_Snap->CurrentPage(), c.presses);
  EXPECT_EQ(rig.TextAt("Select/Caption"), "Selected");
  EXPECT_EQ(rig.TextAt("Name"), "Hero" + std::to_string(c.presses + 1));
  // A bad id is reported once, however often the screen reads the selection while it builds and
  // scrolls.
  EXPECT_EQ(capture.Errors().size(), c.error ? 1u : 0u);
  if (c.error) {
    EXPECT_TRUE(capture.Contains("stored selected character " + std::to_string(c.stored)));
    EXPECT_EQ(rig.keys.Get_CharacterSelected(), c.stored) << "reading does not rewrite the store";
  }
}

// The edges of the valid range and the ids just outside it. 0 and 7 take the same path as -3:
// first page, one error.
INSTANTIATE_TEST_SUITE_P(Player_Selection_Manager, ScrollToSelected,
                         ::testing::Values(ScrollCase{1, 0, false}, ScrollCase{4, 3, false},
                                           ScrollCase{6, 5, false}, ScrollCase{0, 0, true},
                                           ScrollCase{7, 0, true}, ScrollCase{-3, 0, true}));

// Going inactive cancels the pending scroll for good, and coming back doesn't start it again.
// `DoItCor` has to end up empty.
TEST(Player_Selection_Manager, ScrollIsDroppedWhenTheScreenGoesInactive) {
  SelectionRig rig;
  rig.keys.Set_CharacterLock(3, 1);
  rig.keys.Set_CharacterSelected(3);
  rig.Build();
  rig.screen->SetActive(false);
  // Each of the two runs is longer than the one-second delay by itself, so a wait that had only
  // paused, or had restarted, would show up as presses.
  rig.Run(1.5);
  rig.screen->SetActive(true);
  rig.Run(1.5);
  EXPECT_EQ(rig.rightPresses, 0);
  EXPECT_FALSE(rig.m->DoItCor);
}

// One menu button with the mode it should set, and the single analytics event and interstitial
// that opening should cause.
struct OpenCase {
  const char* button;
  bool multiplayer;
  const char* analytics;
  const char* placement;
};

class OpenFromTheMenu : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenFromTheMenu, ModeButtonOpensInFrontAndCloseSendsItBehind) {
  const OpenCase c = GetParam();
  SelectionRig rig;
  FakeAds ads;
  FakeAnalytics analytics;
  // Starts as the opposite of the expected mode, so the check passes only if the button really
  // writes the flag.
  rig.gs.IsMultiplayer = !c.multiplayer;
  rig.Build();
  EXPECT_EQ(rig.m->_PlayerSelectionDialogue->sortingOrder, Player_Selection_Manager::BehindOrder);
  ASSERT_NE(UiQuery::FindButton(std::string("MainMenu/") + c.button), nullptr);
  // One screen point serves three hit tests: blocked by the menu, reaching Play once the screen is
  // open, and blocked again after Close. It shows that the change of sorting order also decides
  // which canvas gets the touch.
  const Vec2 play = rig.At("Play")->GetComponent<RectTransform>()->ScreenRect().Center();
  EXPECT_EQ(UiQuery::HitTest(play), nullptr) << "the menu covers the selection screen";

  ASSERT_TRUE(rig.menu->Find(c.button)->GetComponent<Button>()->Click());
  EXPECT_EQ(rig.gs.IsMultiplayer, c.multiplayer);
  EXPECT_EQ(rig.m->_PlayerSelectionDialogue->sortingOrder, Player_Selection_Manager::FrontOrder);
  EXPECT_FALSE(rig.menu->GetComponent<Canvas>()->IsShown());
  EXPECT_EQ(rig.Shown("ScoreParent"), c.multiplayer);
  EXPECT_EQ(analytics.events, (std::vector<std::string>{c.analytics}));
  EXPECT_EQ(ads.interstitials, (std::vector<std::string>{c.placement}));
  EXPECT_TRUE(rig.ButtonSoundPlaying());
  EXPECT_EQ(UiQuery::HitTest(play), rig.At("Play"));

  ASSERT_TRUE(UiQuery::FindButton("PlayerSelection/Close")->Click());
  EXPECT_EQ(rig.m->_PlayerSelectionDialogue->sortingOrder, Player_Selection_Manager::BehindOrder);
  EXPECT_TRUE(rig.menu->GetComponent<Canvas>()->IsShown());
  // Closing asks for an interstitial of its own, after the one from opening.
  EXPECT_EQ(ads.interstitials, (std::vector<std::string>{c.placement, "BackBtn"}));
  EXPECT_EQ(UiQuery::HitTest(play), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Player_Selection_Manager, OpenFromTheMenu,
    ::testing::Values(OpenCase{SelectionTemplates::MultiplayerModeBtnPath, true,
                               "PureCustom Custom|OpenPS|Multiplayer", "Multiplayer_OpenPlayerSelection"},
                      OpenCase{SelectionTemplates::LevelModeBtnPath, false,
                               "PureCustom Custom|OpenPS|Level", "Single_OpenPlayerSelection"}));

// One start of a match: the mode, whether ads are wanted, the interstitials in the order they are
// asked for, and the single event that should start the match.
struct PlayCase {
  bool multiplayer;
  bool withAds;
  std::vector<std::string> interstitials;
  const char* channel;
};

class Play : public ::testing::TestWithParam<PlayCase> {};

TEST_P(Play, StartsTheModesMatchAndSwitchesToTheHud) {
  const PlayCase c = GetParam();
  SelectionRig rig;
  FakeAds ads;
  FakeAnalytics analytics;
  PlayAndPurchaseLog log;
  rig.Build();
  // The ad choice is passed to the opening as well. That is why the cases without ads expect
  // neither an interstitial nor an analytics event from the whole path.
  rig.m->OpenPlayerSelection(c.multiplayer, c.withAds);
  if (c.withAds) {
    ASSERT_TRUE(rig.At("Play")->Click());
  } else {
    rig.m->PlayWithOutAdsButton();
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{c.channel}));
  EXPECT_EQ(ads.interstitials, c.interstitials);
  EXPECT_EQ(analytics.events.empty(), !c.withAds);
  EXPECT_EQ(rig.ButtonSoundPlaying(), c.withAds);
  EXPECT_TRUE(rig.hud->IsShown());
  // Only the canvas is hidden. Deactivating the object would also stop its components, which the
  // next check rules out.
  EXPECT_FALSE(rig.m->_PlayerSelectionDialogue->IsShown());
  EXPECT_TRUE(rig.screen->ActiveInHierarchy()) << "the screen's components keep running";
}

INSTANTIATE_TEST_SUITE_P(
    Player_Selection_Manager, Play,
    ::testing::Values(
        PlayCase{false, true, {"Single_OpenPlayerSelection", "SinglePlayerPlayBtn"}, "CreateLevel"},
        PlayCase{true, true, {"Multiplayer_OpenPlayerSelection", "MultiPlayerPlayBtn"}, "ConnectIt"},
        PlayCase{false, false, {}, "CreateLevel"}, PlayCase{true, false, {}, "ConnectIt"}));

// No PlayAndPurchaseLog is created here, so the test attaches nothing to the start event. The
// press still has to ask for its ad and bring up the HUD.
TEST(Player_Selection_Manager, PlayWithoutListenersRaisesNothing) {
  SelectionRig rig;
  FakeAds ads;
  rig.Build();
  rig.m->OpenPlayerSinglePlayerButton();
  ASSERT_TRUE(rig.At("Play")->Click());
  EXPECT_EQ(ads.interstitials.back(), "SinglePlayerPlayBtn");
  EXPECT_TRUE(rig.hud->IsShown());
}

TEST(Player_Selection_Manager, OnlineFlagOpensTheScreenInOnlineModeOnce) {
  SelectionRig rig;
  FakeAds ads;
  FakeAnalytics analytics;
  // Set before Build(), because the first run reads the flag. It opens the screen as the
  // multiplayer button would, with the same event and interstitial, and clears the flag so that a
  // later build stays on the menu.
  rig.gs.OpenCharacterSelectionWithMultiplayer = true;
  rig.Build();
  EXPECT_FALSE(rig.gs.OpenCharacterSelectionWithMultiplayer);
  EXPECT_TRUE(rig.gs.IsMultiplayer);
  EXPECT_EQ(rig.m->_PlayerSelectionDialogue->sortingOrder, Player_Selection_Manager::FrontOrder);
  EXPECT_FALSE(rig.menu->GetComponent<Canvas>()->IsShown());
  EXPECT_TRUE(rig.Shown("ScoreParent"));
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"PureCustom Custom|OpenPS|Multiplayer"}));
  EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"Multiplayer_OpenPlayerSelection"}));
}

// The counterpart to the flag test: with nothing pressed and no flag, building the screen causes
// no event, ad or sound.
TEST(Player_Selection_Manager, WithoutTheFlagTheMenuStaysInFront) {
  SelectionRig rig;
  FakeAds ads;
  FakeAnalytics analytics;
  rig.Build();
  rig.Run(0.5);
  EXPECT_EQ(rig.m->_PlayerSelectionDialogue->sortingOrder, Player_Selection_Manager::BehindOrder);
  EXPECT_TRUE(rig.menu->GetComponent<Canvas>()->IsShown());
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_TRUE(ads.interstitials.empty());
  EXPECT_FALSE(rig.m->_AudioSource->IsPlaying());
}

TEST(Player_Selection_Manager, RandomVoiceWaitsForTheLastLineToEnd) {
  SelectionRig rig;
  rig.Build();
  ASSERT_TRUE(rig.At("Voice")->Click());
  const AudioClip* first = rig.m->_AudioSource->clip.get();
  EXPECT_EQ(first, rig.cc._CharactersPrefab[0]->_Stage_2_Voice.get());
  EXPECT_TRUE(rig.m->_AudioSource->IsPlaying());
  // Each voice clip lasts 1 s, so the line is half done here. A restart on the second click would
  // put the playback time back to 0, below the 0.4 checked next.
  rig.Run(0.5);
  ASSERT_TRUE(rig.At("Voice")->Click());
  EXPECT_GT(rig.m->_AudioSource->PlaybackTime(), 0.4) << "a line still playing is not cut";
  // Brings the total to about 1.1 s, past the end of the clip, so the next click may start from
  // the beginning.
  rig.Run(0.6);
  ASSERT_TRUE(rig.At("Voice")->Click());
  EXPECT_LT(rig.m->_AudioSource->PlaybackTime(), 0.1) << "a new line once the last has ended";
}

}  // namespace
