// A new player's first minutes in the window, each screen saved and checked from the UI model
// when it is taken: a fresh install with the shipped values from the loader through the guided
// first match to the menu and its sound muted beside the banner, the same where consent is
// asked for (the form, the menu's Privacy and the form it reopens), the online lobby, the
// selection screen at both ends, a five-seat level's back-row turn and its win.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "content/AdOverlay.h"
#include "content/ConsentOverlay.h"
#include "content/GameData.h"
#include "core/Static_Events.h"
#include "match/Chapak_Follow_Manager.h"
#include "match/Character_Info.h"
#include "frontend/BannerRenderer.h"
#include "frontend/TextCache.h"
#include "platform/AudioListener.h"
#include "platform/Canvas.h"
#include "platform/ConsentService.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/RunContext.h"
#include "platform/SceneManager.h"
#include "platform/ScrollSnap.h"
#include "services/AdMobStandIn.h"
#include "platform/Text.h"
#include "platform/UiQuery.h"
#include "progression/tutorials/First_Level_Tutorial_Manager.h"
#include "progression/online/Multiplayer_Connect_Manager.h"
#include "support/GameWindow.h"
#include "support/NeedsDisplay.h"
#include "support/ScratchDir.h"

namespace {

bool AdUp() {
  const AdOverlay* overlay = RunContext::Current().adOverlay;
  return overlay && overlay->Showing();
}
bool Shown(const std::string& path) {
  Object* o = UiQuery::Find(path);
  return o && o->ActiveInHierarchy();
}
std::string TextAt(const std::string& path) {
  Text* t = UiQuery::FindText(path);
  return t ? t->GetText() : "";
}
float Lightness(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A run on remote values written to `dir`, the bot idle until a test lets it play.
GameWindow::Options Remote(const ScratchDir& dir, const std::string& json) {
  const std::filesystem::path remote = dir.path / "remote.json";
  std::ofstream(remote) << json;
  GameWindow::Options options;
  options.seed = 3;
  options.remote = remote.string();
  return options;
}

// Lets the bot close a full-screen ad that comes within `seconds`.
void CloseAnAd(GameWindow& game, double seconds = 2) {
  if (!game.RunUntil(AdUp, seconds)) return;
  game.botPlays = true;
  game.RunUntil([] { return !AdUp(); }, 10);
  game.botPlays = false;
}

bool FormUp() {
  const ConsentOverlay* overlay = RunContext::Current().consentOverlay;
  return overlay && overlay->Showing();
}

// Light pixels along the window's top and bottom edges, where a banner is pinned.
int LightPixelsAtTheEdges(FrontEnd& window) {
  int light = 0;
  for (int x = 10; x < FrontEnd::kReferenceWidth; x += 20)
    for (int y : {20, 40, 60, FrontEnd::kReferenceHeight - 60, FrontEnd::kReferenceHeight - 40,
                  FrontEnd::kReferenceHeight - 20})
      if (auto c = window.PixelAt({static_cast<float>(x), static_cast<float>(y)}); c && Lightness(*c) > 0.8f) ++light;
  return light;
}

Rect ScreenRectOf(Object* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool OnScreen(const Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= 1920 && r.y + r.height <= 1080; }
bool OffScreen(const Rect& r) { return r.x + r.width <= 0 || r.x >= 1920 || r.y + r.height <= 0 || r.y >= 1080; }

}  // namespace

// A fresh install with the values the game ships: the loader shows the game's name and its
// table; the card; then the guided first match, with no full-screen ad before it is won, the
// pointer on the right word and no hint; the next level starts by itself; its pause panel's Home
// leads to the menu, which shows the level and coins; muted there, the mark keeps clear of the
// banner.
TEST(FrontEndFirstMinute, AFreshInstallGoesFromTheLoaderThroughTheGuidedFirstMatchToTheMenu) {
  NEEDS_DISPLAY();
  GameWindow::Options options;
  options.seed = 3;
  options.remote = std::string(GameContent::DefaultDir) + "/" + kShippedRemoteValues;
  GameWindow game(options);
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  bool adBeforeTheWin = false;
  const auto watch = [&](const std::function<bool()>& done) {
    return [&, done] {
      adBeforeTheWin |= AdUp() && !game.Heard("Win");
      return done();
    };
  };

  ASSERT_TRUE(game.RunUntil(watch([] { return SceneManager::ActiveSceneName() == "Loader"; }), 30));
  game.RunFor(1);
  EXPECT_TRUE(Shown("Loader/Title") && Shown("Loader/Table"));
  ASSERT_NO_FATAL_FAILURE(game.Save("first_loader"));
  ASSERT_TRUE(game.RunUntil(watch([] { return GameWindow::Offered("HowToPlay", "Close").has_value(); }), 30));
  game.RunFor(0.3);
  ASSERT_NO_FATAL_FAILURE(game.Save("first_card"));
  ASSERT_TRUE(GameWindow::Press("HowToPlay", "Close"));

  // The player's first turn, guided.
  // The pointer moves onto the word button it points at.
  const auto pointer = [] {
    return UiQuery::Find("Tutorial")->GetComponent<First_Level_Tutorial_Manager>()->_Hand->GetObject();
  };
  ASSERT_TRUE(game.RunUntil(watch([&] { return pointer()->ActiveInHierarchy() && Shown("MatchHud/Decision"); }), 30))
      << "the first match is not guided";
  game.RunFor(0.3);
  EXPECT_FALSE(Shown("MatchHud/Panel/Hint")) << "no hint while the tutorial guides";
  EXPECT_FALSE(game.Heard("Menu")) << "the guided match comes before the menu";
  ASSERT_NO_FATAL_FAILURE(game.Save("first_guided_match"));
  game.botPlays = true;
  ASSERT_TRUE(game.RunUntil(watch([] { return GameWindow::Offered("Dialogue", "Next").has_value(); }), 120));
  game.botPlays = false;
  game.RunFor(0.5);
  EXPECT_FALSE(adBeforeTheWin) << "a full-screen ad before the first match was won";
  ASSERT_NO_FATAL_FAILURE(game.Save("first_win"));

  ASSERT_TRUE(GameWindow::Press("Dialogue", "Next"));
  CloseAnAd(game);
  ASSERT_TRUE(game.PressWhenOffered("Panel", "Pause", 10)) << "the next level started by itself";
  ASSERT_TRUE(game.PressWhenOffered("PausePanel", "Home"));
  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Offered("MainMenu", "LevelModeBtn").has_value(); }, 10));
  game.RunFor(0.5);
  EXPECT_EQ(TextAt("MainMenu/Level"), "Level 2");
  EXPECT_EQ(TextAt("MainMenu/Currency"), std::to_string(GameData::Get().Keys.Get_Currency()));
  ASSERT_NO_FATAL_FAILURE(game.Save("first_menu"));

  SDL_Event m{};
  m.type = SDL_KEYDOWN;
  m.key.keysym.sym = SDLK_m;
  SDL_PushEvent(&m);
  game.RunFor(0.3);
  ASSERT_EQ(AudioListener::Volume(), 0);
  const TextCache::Entry& mark = game.Window().Texts().GetPlain("Sound off (M)", 34);
  const Rect box = FrontEnd::MutedMarkBox({static_cast<float>(mark.width), static_cast<float>(mark.height)}, false);
  const float pixelsPerDp = 1920.0f / static_cast<float>(AdMobStandIn::kScreenWidthDp);
  int banners = 0;
  for (const AdOnScreen& ad : RunContext::Current().adOverlay->OnScreen()) {
    if (ad.FullScreen()) continue;
    ++banners;
    EXPECT_FALSE(Overlap(box, BannerRenderer::Place(ad, {1920, 1080}, pixelsPerDp))) << "the mark over a banner";
  }
  EXPECT_GT(banners, 0);
  ASSERT_NO_FATAL_FAILURE(game.Save("mute_mark_with_banner"));
}

// A fresh install in a region that needs consent, with the shipped values: the form is up in
// front of the splash and waits for the player, the game standing still behind it; accepted, the
// guided first match follows, its hint hidden to the end; the menu offers Privacy, which reopens
// the form over the banner with the answer given, and a withdrawn consent shows there next time.
TEST(FrontEndFirstMinute, WhereConsentIsAskedThePlayerAnswersAndPrivacyReopensTheForm) {
  NEEDS_DISPLAY();
  const ScratchDir scratch;
  const std::filesystem::path services = scratch.path / "services.json";
  std::ofstream(services) << R"({"consent": {"region": "eea"}})";
  GameWindow::Options options;
  options.seed = 3;
  options.services = services.string();
  options.remote = std::string(GameContent::DefaultDir) + "/" + kShippedRemoteValues;
  options.playerAnswersConsent = true;
  GameWindow game(options);
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  const std::string answerNow = "ConsentOverlay/Sheet/AnswerNow";

  ASSERT_TRUE(game.RunUntil(FormUp, 10));
  const double gameTime = Time::GameTime();
  game.RunFor(12);  // past the splash's own time limit
  EXPECT_TRUE(FormUp()) << "the form waits for the player";
  EXPECT_EQ(Time::GameTime(), gameTime) << "the game stands still behind the form";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
  EXPECT_EQ(UiQuery::CanvasesFrontToBack().front()->GetObject()->Name(), "ConsentOverlay");
  EXPECT_EQ(TextAt("ConsentOverlay/Sheet/Title"), "Your privacy");
  ASSERT_NO_FATAL_FAILURE(game.Save("consent_form"));
  ASSERT_TRUE(GameWindow::Press("ConsentOverlay", "Accept"));
  EXPECT_FALSE(FormUp());

  ASSERT_TRUE(game.PressWhenOffered("HowToPlay", "Close", 30));
  ASSERT_TRUE(game.RunUntil([] { return Shown("MatchHud/Decision"); }, 30));
  game.RunFor(0.3);
  ASSERT_NO_FATAL_FAILURE(game.Save("consent_guided_match"));
  bool hintShown = false;
  game.botPlays = true;
  ASSERT_TRUE(game.RunUntil([&] {
    hintShown |= Shown("MatchHud/Panel/Hint");
    return GameWindow::Offered("Dialogue", "Next").has_value();
  }, 120));
  game.botPlays = false;
  EXPECT_FALSE(hintShown) << "the hint came up during the guided match";

  ASSERT_TRUE(GameWindow::Press("Dialogue", "Next"));
  CloseAnAd(game);
  ASSERT_TRUE(game.PressWhenOffered("Panel", "Pause", 10));
  ASSERT_TRUE(game.PressWhenOffered("PausePanel", "Home"));
  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Offered("MainMenu", "PrivacyBtn").has_value(); }, 10));
  game.RunFor(0.5);
  ASSERT_NO_FATAL_FAILURE(game.Save("consent_menu_privacy"));
  ASSERT_GT(LightPixelsAtTheEdges(game.Window()), 0) << "the menu's banner";

  struct Reopened {
    const char* answer;     // what the player answers there
    const char* shownThen;  // what the form says of the answer kept
    bool adsAfter;
    const char* picture;
  };
  for (const Reopened& r : {Reopened{"Decline", "Your answer now: Accepted", false, "consent_privacy_accepted"},
                            Reopened{"Accept", "Your answer now: Not accepted", true, "consent_privacy_declined"}}) {
    SCOPED_TRACE(r.answer);
    ASSERT_TRUE(game.PressWhenOffered("MainMenu", "PrivacyBtn"));
    ASSERT_TRUE(game.RunUntil(FormUp, 2));
    game.RunFor(0.5);
    EXPECT_EQ(TextAt("ConsentOverlay/Sheet/Title"), "Privacy options");
    EXPECT_EQ(TextAt(answerNow), r.shownThen);
    EXPECT_EQ(LightPixelsAtTheEdges(game.Window()), 0) << "a banner over the form";
    ASSERT_NO_FATAL_FAILURE(game.Save(r.picture));
    ASSERT_TRUE(GameWindow::Press("ConsentOverlay", r.answer));
    game.RunFor(0.5);
    EXPECT_FALSE(FormUp());
    EXPECT_EQ(ConsentService::Current().CanRequestAds(), r.adsAfter);
  }
}

// The lobby's texts are light on its dark card, the player's own row says "You have joined", and
// the table behind it shows exactly the players announced so far.
TEST(FrontEndFirstMinute, TheLobbyAnnouncesInReadableTextWhoSitsAtTheTable) {
  NEEDS_DISPLAY();
  const ScratchDir scratch;
  GameWindow game(Remote(scratch, R"({"SDKEnableOpenAds": false})"));
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  ASSERT_TRUE(game.PressWhenOffered("HowToPlay", "Close", 30));
  ASSERT_TRUE(game.PressWhenOffered("MainMenu", "MultiplayerModeBtn"));
  CloseAnAd(game);
  ASSERT_TRUE(game.PressWhenOffered("PlayerSelection", "Play"));
  CloseAnAd(game);

  const auto rows = [] {
    std::vector<std::string> names;
    if (Object* parent = UiQuery::Find("MatchMaking/Panel/Rows"))
      for (Object* row : parent->Children()) names.push_back(row->Find("Name")->GetComponent<Text>()->GetText());
    return names;
  };
  const auto seated = [] {
    int shown = 0;
    for (const Character_Info* seat : UiQuery::Find("MatchMaking")->GetComponent<Multiplayer_Connect_Manager>()->list)
      shown += seat->GetObject()->ActiveInHierarchy() ? 1 : 0;
    return shown;
  };
  ASSERT_TRUE(game.RunUntil([&] { return rows().size() == 3; }, 10)) << "no lobby";
  EXPECT_EQ(seated(), 3) << "the table shows the three announced";
  for (const char* label : {"MatchMaking/Panel/Title", "MatchMaking/Panel/Time"})
    EXPECT_GT(Lightness(UiQuery::FindText(label)->GetColor()), 0.7f) << label;
  for (Object* row : UiQuery::Find("MatchMaking/Panel/Rows")->Children())
    EXPECT_GT(Lightness(row->Find("Name")->GetComponent<Text>()->GetColor()), 0.7f);
  ASSERT_NO_FATAL_FAILURE(game.Save("lobby"));

  ASSERT_TRUE(game.RunUntil([&] { return rows().size() == 5; }, 10));
  const std::vector<std::string> all = rows();
  EXPECT_EQ(std::count(all.begin(), all.end(), "You have joined"), 1);
  EXPECT_EQ(seated(), 5);
}

// The selection screen at its first and its last character: every page is wholly on the screen
// or wholly off it, none but the shown one is on it (so no neighbour covers the close button),
// the price button says "Buy" and the voice button shows a speaker.
TEST(FrontEndFirstMinute, TheCarouselAtBothEndsShowsOneWholePageClearOfItsControls) {
  NEEDS_DISPLAY();
  const ScratchDir scratch;
  GameWindow game(Remote(scratch, R"({"SDKEnableOpenAds": false})"));
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  GameData::Get().Keys.Set_Currency(250);  // enough for the dearest character
  ASSERT_TRUE(game.PressWhenOffered("HowToPlay", "Close", 30));
  ASSERT_TRUE(game.PressWhenOffered("MainMenu", "LevelModeBtn"));
  CloseAnAd(game);
  game.RunFor(1.5);  // the view comes to rest on the selected character
  auto* snap = UiQuery::Find("PlayerSelection/Snap")->GetComponent<ScrollSnap>();
  const auto check = [&](const char* end) {
    SCOPED_TRACE(end);
    int onScreen = 0;
    for (Object* page : UiQuery::Find("PlayerSelection/Snap/Content")->Children()) {
      const Rect pose = ScreenRectOf(page->Find("Pose"));
      EXPECT_TRUE(OnScreen(pose) || OffScreen(pose)) << page->Name() << " is cut at an edge";
      if (!OnScreen(pose)) continue;
      ++onScreen;
      for (const char* control : {"PlayerSelection/Close", "PlayerSelection/Voice", "PlayerSelection/Currency"})
        EXPECT_FALSE(Overlap(pose, ScreenRectOf(UiQuery::Find(control)))) << page->Name() << " covers " << control;
    }
    EXPECT_EQ(onScreen, 1);
    EXPECT_EQ(UiQuery::Find("PlayerSelection/Voice/Speaker")->GetComponent<Image>()->sprite, IconSprite::Speaker);
  };
  ASSERT_EQ(snap->CurrentPage(), 0);
  check("first");
  ASSERT_NO_FATAL_FAILURE(game.Save("carousel_first"));
  while (snap->CurrentPage() < snap->PageCount() - 1) {
    ASSERT_TRUE(game.PressWhenOffered("PlayerSelection", "Next"));
    game.RunFor(0.4);
  }
  check("last");
  ASSERT_TRUE(Shown("PlayerSelection/Price")) << "the last character is locked and affordable";
  EXPECT_EQ(TextAt("PlayerSelection/Price/Buy"), "Buy");
  ASSERT_NO_FATAL_FAILURE(game.Save("carousel_last"));
}

// A five-seat level: a turn of a seat in the back row, whose arrow stays on the screen below the
// bunting, and the win, whose title and coins no name tag shows through.
TEST(FrontEndFirstMinute, AFiveSeatLevelsBackRowTurnAndItsWin) {
  NEEDS_DISPLAY();
  const ScratchDir scratch;
  GameWindow game(Remote(scratch, R"({"SDKEnableOpenAds": false, "AdDelayInterstitial": "600"})"));
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  GameData::Get().Keys.Set_LevelNumber(10);  // the first level of five seats
  ASSERT_TRUE(game.PressWhenOffered("HowToPlay", "Close", 30));
  ASSERT_TRUE(game.PressWhenOffered("MainMenu", "LevelModeBtn"));
  CloseAnAd(game);
  ASSERT_TRUE(game.PressWhenOffered("PlayerSelection", "Play"));
  CloseAnAd(game);
  game.botPlays = true;

  auto* engine = UiQuery::Find("RoundEngine")->GetComponent<Chapak_Follow_Manager>();
  ASSERT_TRUE(game.RunUntil([&] { return engine->_list.size() == 5; }, 10));
  // The back row: the seats farthest from the camera.
  const auto backRow = [&](const Character_Info* seat) { return seat->GetObject()->Position().z > 1; };
  ASSERT_TRUE(game.RunUntil([&] {
    const Character_Info* speaking = engine->_InProgressCharacter;
    return speaking && backRow(speaking) && !speaking->IsPlayer() && Shown("Arrow");
  }, 60)) << "no back-row turn";
  game.RunFor(0.2);
  ASSERT_NO_FATAL_FAILURE(game.Save("back_row_turn"));

  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Offered("Dialogue", "Next").has_value(); }, 180)) << "no win";
  game.botPlays = false;
  game.RunFor(1);
  ASSERT_NO_FATAL_FAILURE(game.Save("five_seat_win"));
}
