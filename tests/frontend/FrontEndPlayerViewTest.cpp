// What a first-time player sees in the window, each screen saved and checked from the UI model
// when it is taken: the how-to-play card, the selection's price in coins, the ads bridge's
// loading screen, a match that started under an interstitial (its countdown still running when
// the ad closes, no turn yet), the pause panel, the HUD's coins after a purchase, a fail screen
// whose ranking rows show the characters' figures, and an online match whose name tags are the
// join list's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/AdOverlay.h"
#include "content/GameContent.h"
#include "content/GameData.h"
#include "core/Static_Events.h"
#include "match/Character_Asset.h"
#include "match/Character_Info.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/RunContext.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiQuery.h"
#include "support/GameWindow.h"
#include "support/NeedsDisplay.h"

namespace {

GameWindow::Options PlayerRun(const std::string& bot) {
  const std::string scenarios = std::string(GameContent::DefaultDir) + "/scenarios/";
  GameWindow::Options options;
  options.seed = 3;
  options.services = scenarios + "e2e_ads.json";
  options.remote = scenarios + "e2e_ads_remote.json";
  options.bot = bot;
  return options;
}

bool Shown(const char* path) {
  Object* o = UiQuery::Find(path);
  return o && o->ActiveInHierarchy();
}
std::string TextAt(const char* path) {
  Text* t = UiQuery::FindText(path);
  return t ? t->GetText() : "";
}
bool AdUp() {
  const AdOverlay* overlay = RunContext::Current().adOverlay;
  return overlay && overlay->Showing();
}

CharacterList Seats() { return Static_Events::Get().Chapak_Follow.Get_OriginalList.Ask().value_or(CharacterList{}); }

}  // namespace

TEST(FrontEndPlayerView, ALevelFromTheCardThroughAPurchaseAnInterstitialAPauseAndAFailure) {
  NEEDS_DISPLAY();
  GameWindow game(PlayerRun("mistakes:1"));
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  // 48 coins before the gameplay scene is built, so every screen shows them; the second
  // character costs 15.
  GameData::Get().Keys.Set_Currency(48);

  // The card comes first and nothing behind it can be pressed.
  ASSERT_TRUE(game.RunUntil([] { return Shown("HowToPlay/Card"); }, 30)) << "no how-to-play card";
  game.RunFor(0.3);
  EXPECT_TRUE(GameWindow::Offered("HowToPlay", "Close"));
  EXPECT_FALSE(GameWindow::Offered("MainMenu", "LevelModeBtn"));
  ASSERT_NO_FATAL_FAILURE(game.Save("player_howtoplay"));
  ASSERT_TRUE(GameWindow::Press("HowToPlay", "Close"));

  // A purchase on the selection screen.
  ASSERT_TRUE(game.PressWhenOffered("MainMenu", "LevelModeBtn"));
  // The screen scrolls to the selected character a second after it is built; the card held that
  // second while it was open.
  game.RunFor(1.2);
  ASSERT_TRUE(game.PressWhenOffered("PlayerSelection", "Next"));
  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Offered("PlayerSelection", "Price").has_value(); }, 3));
  game.RunFor(0.5);  // the page comes to rest
  EXPECT_EQ(TextAt("PlayerSelection/Price/Caption"), "15");
  EXPECT_TRUE(Shown("PlayerSelection/Price/Caption/Coin"));
  EXPECT_EQ(TextAt("PlayerSelection/Currency"), "48");
  EXPECT_TRUE(Shown("PlayerSelection/Currency/Coin"));
  ASSERT_NO_FATAL_FAILURE(game.Save("player_selection_price"));
  ASSERT_TRUE(GameWindow::Press("PlayerSelection", "Price"));
  const int balance = GameData::Get().Keys.Get_Currency();
  ASSERT_LT(balance, 48) << "the purchase was paid";
  game.RunFor(11);  // past the interstitial interval, so the play button's interstitial is shown
  ASSERT_TRUE(game.PressWhenOffered("PlayerSelection", "Play"));

  // The ads bridge's loading screen says what comes; its caption and bar stand on an opaque box,
  // so no name of the table behind shows through them.
  ASSERT_TRUE(game.RunUntil([] { return Shown("AdLoadingScreen"); }, 2)) << "no loading screen before the ad";
  game.RunFor(0.5);
  EXPECT_EQ(TextAt("AdLoadingScreen/Box/Caption"), "Ad");
  Object* box = UiQuery::Find("AdLoadingScreen/Box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetComponent<Image>()->color.a, 1.0f);
  const Rect backing = box->GetComponent<RectTransform>()->ScreenRect();
  for (const char* part : {"Caption", "FillBar"}) {
    const Rect r = box->Find(part)->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(backing.Contains(r.Min()) && backing.Contains(r.Max())) << part << " reaches off its box";
  }
  ASSERT_NO_FATAL_FAILURE(game.Save("player_ad_loading"));

  // The match starts under the interstitial and waits there.
  ASSERT_TRUE(game.RunUntil(AdUp, 5)) << "no interstitial for the play button";
  const double underAd = Time::GameTime();
  game.botPlays = true;  // the bot closes it as soon as it allows
  ASSERT_TRUE(game.RunUntil([] { return !AdUp(); }, 10));
  game.botPlays = false;
  game.RunFor(0.05);
  EXPECT_NEAR(Time::GameTime(), underAd, 0.25) << "game time ran under the ad, which was up for two seconds";
  // The ads bridge's loading bar ran a second of the countdown before the ad; the first turn is
  // still to come.
  EXPECT_TRUE(Shown("MatchHud/Countdown"));
  EXPECT_EQ(TextAt("MatchHud/Countdown/Digit"), "2");
  ASSERT_NO_FATAL_FAILURE(game.Save("player_match_after_interstitial"));

  // The pause panel holds the countdown (pressed once the bridge's loading screen has gone).
  ASSERT_TRUE(game.PressWhenOffered("Panel", "Pause", 2));
  const std::string digit = TextAt("MatchHud/Countdown/Digit");
  game.RunFor(1);
  EXPECT_TRUE(Shown("PausePanel/Panel"));
  EXPECT_TRUE(GameWindow::Offered("PausePanel", "Resume"));
  EXPECT_TRUE(GameWindow::Offered("PausePanel", "Home"));
  EXPECT_TRUE(Shown("MatchHud/Countdown"));
  EXPECT_EQ(TextAt("MatchHud/Countdown/Digit"), digit);
  ASSERT_NO_FATAL_FAILURE(game.Save("player_pause_panel"));
  ASSERT_TRUE(GameWindow::Press("PausePanel", "Resume"));

  // The HUD's coins are the balance after the purchase.
  ASSERT_TRUE(game.RunUntil([] { return !Shown("MatchHud/Countdown"); }, 5));
  EXPECT_EQ(TextAt("MatchHud/Panel/Currency"), std::to_string(balance));
  ASSERT_NO_FATAL_FAILURE(game.Save("player_hud_coins_after_purchase"));

  // A wrong word: the fail screen ranks the table with each character's figure.
  game.botPlays = true;
  ASSERT_TRUE(game.RunUntil([] { return Shown("FailScreen/Dialogue") && GameWindow::Offered("Dialogue", "Retry"); }, 120));
  game.botPlays = false;
  // The fail screen's interstitial comes and goes (the bot closes it) before the picture.
  if (game.RunUntil(AdUp, 3)) {
    game.botPlays = true;
    ASSERT_TRUE(game.RunUntil([] { return !AdUp(); }, 10));
    game.botPlays = false;
  }
  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Offered("Dialogue", "Retry").has_value(); }, 3));
  game.RunFor(0.5);
  const CharacterList seats = Seats();
  ASSERT_FALSE(seats.empty());
  std::set<std::string> poses, figures;
  for (const Character_Info* seat : seats) poses.insert(seat->Get_CharacterData()->CharacterPoseSprite);
  Object* stats = UiQuery::Find("FailScreen/Dialogue/Stats");
  ASSERT_TRUE(stats);
  for (Object* row : stats->Children()) {
    if (!row->ActiveInHierarchy()) continue;
    Object* figure = row->Find("Picture/Figure");
    ASSERT_TRUE(figure);
    figures.insert(figure->GetComponent<Image>()->sprite);
  }
  EXPECT_EQ(figures, poses) << "each row shows its character's figure";
  ASSERT_NO_FATAL_FAILURE(game.Save("player_fail_ranking"));
}

TEST(FrontEndPlayerView, OnlineNameTagsAreTheJoinListsNamesForTheWholeMatch) {
  NEEDS_DISPLAY();
  GameWindow game(PlayerRun("perfect"));
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  ASSERT_TRUE(game.PressWhenOffered("HowToPlay", "Close", 30));
  ASSERT_TRUE(game.PressWhenOffered("MainMenu", "MultiplayerModeBtn"));
  ASSERT_TRUE(game.PressWhenOffered("PlayerSelection", "Play"));
  game.botPlays = true;  // closes an interstitial, then plays

  std::set<std::string> joined;
  ASSERT_TRUE(game.RunUntil([&] {
    if (Object* rows = UiQuery::Find("MatchMaking/Panel/Rows"))
      for (Object* row : rows->Children())
        if (Text* name = row->Find("Name") ? row->Find("Name")->GetComponent<Text>() : nullptr) {
          const std::string text = name->GetText();
          for (const char* joinedText : {" has joined", " have joined"})
            if (auto at = text.find(joinedText); at != std::string::npos) joined.insert(text.substr(0, at));
        }
    return game.Heard("Match") && !Shown("MatchHud/Countdown") && !AdUp();
  }, 60)) << "the online match did not start";
  ASSERT_EQ(joined.size(), 5u);

  // The tags, now and after every seat has spoken, are the names that joined.
  for (int check = 0; check < 2; ++check) {
    std::set<std::string> tags;
    for (const Character_Info* seat : Seats()) tags.insert(seat->IsPlayer() ? "You" : seat->ShownName());
    EXPECT_EQ(tags, joined) << (check == 0 ? "at the start" : "after a round of words");
    if (check == 0) {
      ASSERT_NO_FATAL_FAILURE(game.Save("player_online_match"));
      game.RunFor(8);
    }
  }
}
