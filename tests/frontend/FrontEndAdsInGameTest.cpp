// Full-screen ads as the player meets them in the window: the game from its first scene, a bot
// playing the first level, the ad network stand-ins filling every request quickly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/AdOverlay.h"
#include "content/GameContent.h"
#include "content/GameData.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/RunContext.h"
#include "platform/Text.h"
#include "platform/UiQuery.h"
#include "sdk/hub/Zentrova.h"
#include "support/GameWindow.h"
#include "support/WindowShots.h"
#include "support/NeedsDisplay.h"

namespace {

GameWindow::Options AdsRun() {
  const std::string scenarios = std::string(GameContent::DefaultDir) + "/scenarios/";
  GameWindow::Options options;
  options.seed = 3;
  options.services = scenarios + "e2e_ads.json";
  options.remote = scenarios + "e2e_ads_remote.json";
  return options;
}

bool AdUp() {
  const AdOverlay* overlay = RunContext::Current().adOverlay;
  return overlay && overlay->Showing();
}

std::string OverlayText(const char* child) {
  const AdOverlay* overlay = RunContext::Current().adOverlay;
  Object* o = overlay ? overlay->GetObject()->Find(child) : nullptr;
  return o ? o->GetComponent<Text>()->GetText() : "";
}

// The root of the frontmost shown canvas.
std::string Front() {
  auto canvases = UiQuery::CanvasesFrontToBack();
  if (canvases.empty()) return "";
  const Object* o = canvases.front()->GetObject();
  while (o->Parent()) o = o->Parent();
  return o->Name();
}

// The overlay is what the window drew: its backdrop in a corner, and more than one colour.
void ExpectOverlayPicture(FrontEnd& window) {
  std::optional<Color> corner = window.PixelAt({40, 40});
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->r, 0.08f, 0.02f);
  EXPECT_NEAR(corner->b, 0.14f, 0.02f);
  EXPECT_GE(WindowShots::DistinctColours(window), 3) << "the picture is (nearly) one colour";
}

std::string WinCurrencyText() {
  Text* text = UiQuery::FindText("WinScreen/Dialogue/Currency");
  return text ? text->GetText() : "";
}

// The bot plays the first level (closing the interstitials on the way as soon as they allow)
// and stops at the win screen, whose own interstitial is then on screen.
void PlayToTheWinInterstitial(GameWindow& game) {
  ASSERT_TRUE(game.RunUntil([&] { return game.Heard("Win"); }, 120)) << "the bot did not win the first level";
  game.botPlays = false;
  ASSERT_TRUE(game.RunUntil(AdUp, 5)) << "no interstitial after the win";
  game.RunFor(0.1);
  ASSERT_EQ(Zentrova::Instance()->Placeholder_Inter, "Win");
}

}  // namespace

// The win's interstitial covers the game, can be closed only after its skip delay, and once
// closed the win screen is back and the game goes on to the next level.
TEST(FrontEndAdsInGame, TheWinsInterstitialCoversTheGameAndItsCloseButtonHandsTheGameBack) {
  NEEDS_DISPLAY();
  GameWindow game(AdsRun());
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  ASSERT_NO_FATAL_FAILURE(PlayToTheWinInterstitial(game));

  EXPECT_EQ(OverlayText("Title"), "AdMob interstitial");
  EXPECT_EQ(OverlayText("Placement"), "Placement: Win");
  EXPECT_EQ(Front(), "AdOverlay");
  ExpectOverlayPicture(game.Window());
  EXPECT_TRUE(game.Window().SaveScreenshot((WindowShots::Dir() / "ad_interstitial.png").string()));
  EXPECT_FALSE(GameWindow::Offered("AdOverlay", "Close")) << "an interstitial cannot be closed at once";
  EXPECT_FALSE(GameWindow::Offered("WinScreen", "Next")) << "the game behind the ad can be pressed";

  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Offered("AdOverlay", "Close").has_value(); },
                            AdOnScreen::kSkipSeconds + 0.5));
  EXPECT_TRUE(AdUp()) << "the ad is still up when it may first be closed";
  ASSERT_TRUE(GameWindow::Press("AdOverlay", "Close"));
  game.RunFor(GameWindow::kStep);
  EXPECT_FALSE(AdUp());
  EXPECT_NE(Front(), "AdOverlay");
  // Game time stood still under the ad, so the ads bridge's loading screen has the last half
  // second of its game time to go before the win screen is pressable again.
  EXPECT_TRUE(game.RunUntil([] { return GameWindow::Offered("WinScreen", "Next").has_value(); }, 1))
      << "the win screen is not back";

  // The bot presses next and the next level's match starts.
  const std::size_t heard = game.screens.size();
  game.botPlays = true;
  EXPECT_TRUE(game.RunUntil(
      [&] {
        for (std::size_t i = heard; i < game.screens.size(); ++i)
          if (game.screens[i] == "Match") return true;
        return false;
      },
      30))
      << "the game did not go on after the ad closed";
  EXPECT_EQ(GameData::Get().Keys.Get_LevelNumber(), 2);
}

// On the win screen the double-reward button shows a rewarded video; watched to its end, it
// doubles the coins the level paid.
TEST(FrontEndAdsInGame, TheWinScreensDoubleRewardVideoWatchedToTheEndDoublesTheCoins) {
  NEEDS_DISPLAY();
  GameWindow game(AdsRun());
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  ASSERT_NO_FATAL_FAILURE(PlayToTheWinInterstitial(game));
  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Press("AdOverlay", "Close"); }, AdOnScreen::kSkipSeconds + 0.5));
  game.RunFor(0.1);
  ASSERT_FALSE(AdUp());
  const int coins = GameData::Get().Keys.Get_Currency();
  ASSERT_GT(coins, 0) << "the win paid nothing";
  ASSERT_EQ(WinCurrencyText(), std::to_string(coins));

  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Press("WinScreen", "Double"); }, 1));
  ASSERT_TRUE(game.RunUntil(AdUp, 2)) << "no rewarded video";
  game.RunFor(0.1);
  EXPECT_EQ(OverlayText("Title"), "MAX rewarded");
  EXPECT_EQ(OverlayText("Placement"), "Placement: Win_DoubleReward");
  EXPECT_TRUE(RunContext::Current().adOverlay->GetObject()->Find("RewardNote")->ActiveInHierarchy());
  EXPECT_EQ(Front(), "AdOverlay");
  ExpectOverlayPicture(game.Window());
  EXPECT_TRUE(game.Window().SaveScreenshot((WindowShots::Dir() / "ad_rewarded.png").string()));
  EXPECT_EQ(GameData::Get().Keys.Get_Currency(), coins) << "no reward before the video ends";

  // Watched to the end: nothing is pressed, the countdown runs out and the ad closes itself.
  ASSERT_TRUE(game.RunUntil([] { return !AdUp(); }, 10)) << "the rewarded video did not end";
  game.RunFor(0.1);
  EXPECT_EQ(GameData::Get().Keys.Get_Currency(), 2 * coins);
  EXPECT_EQ(WinCurrencyText(), std::to_string(2 * coins));
  EXPECT_FALSE(GameWindow::Offered("WinScreen", "Double")) << "the reward is given once";
  EXPECT_TRUE(GameWindow::Offered("WinScreen", "Next")) << "the win screen is not back in front";
}
