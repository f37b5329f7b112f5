// The SDK's own screen in the window, as an SDK developer uses it: F1 opens it over the game,
// its text shows the SDK's live state, and its buttons drive the facade.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "content/AdOverlay.h"
#include "content/GameContent.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/RunContext.h"
#include "platform/Text.h"
#include "platform/UiQuery.h"
#include "sdk/hub/SdkScreen.h"
#include "support/GameWindow.h"
#include "support/WindowShots.h"
#include "support/NeedsDisplay.h"

namespace {

// The state lines the test waits for and checks, such as the AdMob banner and "SDKEnableOpenAds =
// false (remote)", are tied to this pair of scenario files; change either file and those strings
// have to be checked again.
GameWindow::Options SdkRun() {
  const std::string scenarios = std::string(GameContent::DefaultDir) + "/scenarios/";
  GameWindow::Options options;
  options.services = scenarios + "e2e_ads.json";
  options.remote = scenarios + "e2e_ads_remote.json";
  return options;
}

// The event only joins SDL's queue, so a caller has to run a frame before the key has any effect.
// SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
// number on error. A failed ASSERT here leaves this helper only, and the calling test carries on.
void PressKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A missing overlay counts as no ad, so this can be polled at any point of the run.
bool AdUp() {
  const AdOverlay* overlay = RunContext::Current().adOverlay;
  return overlay && overlay->Showing();
}

// The frontmost shown canvas: the ad overlay's root, or the SDK screen's "Panel".
const Object* Front() {
  auto canvases = UiQuery::CanvasesFrontToBack();
  return canvases.empty() ? nullptr : canvases.front()->GetObject();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Joins the two texts as the screen displays them, so they can be as old as its last refresh.
// Instance() is used unchecked: call this only once the screen exists.
std::string Shown() { return SdkScreen::Instance()->state->GetText() + SdkScreen::Instance()->values->GetText(); }

}  // namespace

TEST(FrontEndSdkScreen, F1ShowsTheLiveStateAndItsInterstitialButtonPutsTheAdInFront) {
  NEEDS_DISPLAY();
  GameWindow game(SdkRun());
  ASSERT_TRUE(game.Problem().empty()) << game.Problem();
  game.botPlays = false;
  // The condition does the pressing itself: it is tried again until Press succeeds, which also
  // ends the wait.
  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Press("HowToPlay", "Close"); }, 30)) << "no how-to-play card";

  // On the main menu, once the SDK is up, the banner is shown, an interstitial is loaded and
  // pacing lets one through.
  ASSERT_TRUE(game.RunUntil(
      [] {
        // The screen may not exist in the first frames, hence the null check. Loading and pacing
        // are waited out here because the ad has just two seconds to appear after the button press
        // further down.
        SdkScreen* screen = SdkScreen::Instance();
        if (!screen || !GameWindow::Offered("MainMenu", "LevelModeBtn")) return false;
        const std::string state = screen->StateText();
        return Has(state, "Banner: AdMob, shown") && Has(state, "Interstitial: AdMob, ready") &&
               Has(state, "Interstitial pacing: 0.0 s left");
      },
      60))
      << (SdkScreen::Instance() ? SdkScreen::Instance()->StateText() : "no SDK screen");

  PressKey(SDLK_F1);
  game.RunFor(GameWindow::kStep);
  ASSERT_TRUE(SdkScreen::Instance()->IsOpen()) << "F1 did not open the SDK screen";
  EXPECT_TRUE(game.Heard(SdkScreen::kName));
  // One step longer than the refresh interval, so the text read next was written after the screen
  // opened.
  game.RunFor(SdkScreen::kRefreshSeconds + GameWindow::kStep);
  EXPECT_EQ(Front(), SdkScreen::Instance()->panel);
  const std::string state = Shown();
  EXPECT_TRUE(Has(state, "initialised yes")) << state;
  EXPECT_TRUE(Has(state, "Banner: AdMob, shown")) << state;
  EXPECT_TRUE(Has(state, "Interstitial: AdMob, ready")) << state;
  EXPECT_TRUE(Has(state, "Rewarded video: MAX, ready")) << state;
  EXPECT_TRUE(Has(state, "SDKEnableOpenAds = false (remote)")) << state;
  EXPECT_TRUE(Has(state, "App-open ads: not paused")) << state;
  EXPECT_GE(WindowShots::DistinctColours(game.Window()), 3);
  EXPECT_TRUE(game.Window().SaveScreenshot((WindowShots::Dir() / "sdk_screen.png").string()));
  EXPECT_FALSE(GameWindow::Offered("MainMenu", "LevelModeBtn")) << "the game behind the SDK screen can be pressed";

  ASSERT_TRUE(GameWindow::Press(SdkScreen::kName, "ShowInterstitial"));
  ASSERT_TRUE(game.RunUntil(AdUp, 2)) << Shown();
  game.RunFor(0.1);
  Object* overlay = RunContext::Current().adOverlay->GetObject();
  EXPECT_EQ(Front(), overlay) << "the ad is behind the SDK screen";
  EXPECT_EQ(overlay->Find("Title")->GetComponent<Text>()->GetText(), "AdMob interstitial");
  EXPECT_EQ(overlay->Find("Placement")->GetComponent<Text>()->GetText(), std::string("Placement: ") + SdkScreen::kPlacement);
  EXPECT_TRUE(SdkScreen::Instance()->IsOpen());
  // Reads the drawn picture, where the checks above read the UI model. The tolerance accepts blue
  // from 0.12 to 0.16, which leaves room for rounding: 0.14 in an 8-bit channel is 36/255, about
  // 0.141.
  std::optional<Color> corner = game.Window().PixelAt({40, 40});
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->b, 0.14f, 0.02f) << "the window does not show the ad's backdrop in front";
  EXPECT_TRUE(game.Window().SaveScreenshot((WindowShots::Dir() / "sdk_interstitial.png").string()));

  // Close can't be pressed until the ad's skip time has passed, so the press is retried until half
  // a second beyond it.
  ASSERT_TRUE(game.RunUntil([] { return GameWindow::Press("AdOverlay", "Close"); }, AdOnScreen::kSkipSeconds + 0.5));
  game.RunFor(GameWindow::kStep);
  EXPECT_FALSE(AdUp());
  EXPECT_EQ(Front(), SdkScreen::Instance()->panel) << "the SDK screen is not in front again";
  // The live view follows: the show paused app-open ads, the close started their release
  // timer, and the next interstitial loads.
  EXPECT_TRUE(game.RunUntil([] { return Has(Shown(), "Interstitial: AdMob, not ready"); }, 1)) << Shown();
  // Seeing "not ready" first proves this is a new load and not text left from before the show. The
  // two waits can't be confused, since "AdMob, not ready" does not contain "AdMob, ready".
  EXPECT_TRUE(game.RunUntil([] { return Has(Shown(), "Interstitial: AdMob, ready"); }, 2)) << Shown();
  const std::string after = Shown();
  EXPECT_TRUE(Has(after, "App-open ads: paused, ") && Has(after, " s left\n")) << after;

  // The same key closes the open screen, and the menu button, blocked while the panel was in
  // front, is offered again.
  PressKey(SDLK_F1);
  game.RunFor(GameWindow::kStep);
  EXPECT_FALSE(SdkScreen::Instance()->IsOpen());
  EXPECT_TRUE(GameWindow::Offered("MainMenu", "LevelModeBtn")) << "the menu is back";
}
