/*
 * Drives the SDK screen by loading the splash scene, pressing the panel's buttons and reading its
 * two text columns. StartUp() must come before the helpers, since it creates the screen and sets
 * the pointer they go through. Button effects are checked in the trace and analytics lines, in the
 * hub and in the stored preferences. The open panel rewrites its text at intervals, not every
 * frame, so tests let a few tenths of a second pass before reading a changed value.
 */
#include "sdk/hub/SdkScreen.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "content/SplashScene.h"
#include "frontend/InputRouter.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/UiQuery.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/remote/TuningValues.h"
#include "support/AdsTestFixture.h"

// The screen as the splash scene creates it beside the whole SDK, with both ad network
// stand-ins; the remote fetch fails, so MAX serves every format. No start-up app-open ad, so
// nothing full-screen is up when the test starts pressing.
class SdkScreenTest : public AdsTest {
protected:
  SdkScreenTest() { max.script()[AdKind::AppOpen].fillRate = 0; }

  // Loads the splash scene and runs the SDK's start-up for `seconds`.
  void StartUp(double seconds = 2) {
    SplashScene::Register();
    // Registered with an empty builder, so if the splash moves on to this scene, nothing else is
    // built beside the SDK.
    SceneManager::Register("Loader", [] {});
    SceneManager::LoadScene("Splash");
    Seconds(seconds);
    // Available only once the scene has been loaded, so it is fetched after time has run. The
    // assertion catches a splash that did not create the screen.
    screen = SdkScreen::Instance();
    ASSERT_NE(screen, nullptr);
  }

  bool ShowsLine(const std::string& line) const { return Shown().find(line) != std::string::npos; }

  // Returns null when the panel has no button of that name, which Press() reports together with
  // the name.
  Button* ButtonNamed(const std::string& name) {
    Object* object = screen->panel->Find("Buttons/" + name);
    return object ? object->GetComponent<Button>() : nullptr;
  }

  void Press(const std::string& name) {
    Button* button = ButtonNamed(name);
    ASSERT_NE(button, nullptr) << name;
    // Click() answers whether the button took the press. It returns false while the panel is
    // hidden, so a test has to open the screen first.
    EXPECT_TRUE(button->Click()) << name;
  }

  // Counts the ad trace lines that match all three arguments. Banner lines carry no placement, so
  // the banner test passes an empty one.
  int AdCalls(const std::string& format, const std::string& op, const std::string& placement) const {
    int n = 0;
    for (const auto& line : lines)
      n += line["kind"] == "ad" && line["format"] == format && line["op"] == op && line["placement"] == placement;
    return n;
  }

  int ScreenLines() const {
    int n = 0;
    // The name is compared too, because other screens and dialogs also write lines of this kind.
    for (const auto& line : lines) n += line["kind"] == "screen" && line["name"] == "SdkScreen";
    return n;
  }

  // The quotes make it match a complete JSON string: searching for SdkScreen does not find the
  // event name SdkScreen_Test.
  bool AnalyticsMention(const std::string& text) const {
    for (const auto& line : analytics)
      if (line.dump().find("\"" + text + "\"") != std::string::npos) return true;
    return false;
  }

  // The state column comes first and the values column follows, so one search covers both.
  std::string Shown() const { return screen->state->GetText() + screen->values->GetText(); }

  // The seconds the panel says are left before the next interstitial may show.
  double PacingLeft() const {
    std::string text = Shown();
    std::string::size_type at = text.find("Interstitial pacing: ");
    EXPECT_NE(at, std::string::npos) << text;
    // 21 is the length of "Interstitial pacing: ", so parsing starts at the number and stops at
    // the first character that does not belong to it. A text with 27.9 after the label gives 27.9.
    return std::strtod(text.c_str() + at + 21, nullptr);
  }

  SdkScreen* screen = nullptr;
};

TEST_F(SdkScreenTest, SplashCreatesItHiddenAndTogglingWritesOneScreenLinePerOpening) {
  StartUp();
  EXPECT_TRUE(screen->GetObject()->IsPersistent());
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(ScreenLines(), 0);
  EXPECT_FALSE(ButtonNamed("ShowInterstitial")->Click());  // hidden buttons do nothing

  screen->Toggle();
  EXPECT_TRUE(screen->IsOpen());
  // Every button can be pressed, on screen and in front of whatever the game shows.
  std::vector<UiQuery::ButtonInfo> offered = UiQuery::ClickableButtons();
  // The query covers the whole user interface. Exactly 13 results, each a child of "Buttons", show
  // that no button of the game can be pressed through the panel.
  ASSERT_EQ(offered.size(), 13u);
  for (const auto& info : offered) {
    EXPECT_EQ(info.button->GetObject()->Parent()->Name(), "Buttons");
    EXPECT_GE(info.screenRect.x, 0);
    EXPECT_GE(info.screenRect.y, 0);
  }
  screen->Toggle();
  EXPECT_FALSE(screen->IsOpen());
  screen->Toggle();
  // The text is refreshed several times during this second, yet the line count stays at two: lines
  // are written per opening, not per refresh.
  Seconds(1);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(ScreenLines(), 2);
}

TEST_F(SdkScreenTest, F1InTheWindowTogglesTheScreen) {
  InputRouter router;
  // False means the router did not use the key, as there is no screen to toggle.
  EXPECT_FALSE(router.Key(SDLK_F1));  // no SDK screen yet
  StartUp();
  EXPECT_TRUE(router.Key(SDLK_F1));
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_TRUE(router.Key(SDLK_F1));
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(ScreenLines(), 1);
}

namespace {
// One button and the ad format expected in the trace when it is pressed.
struct ShowCase {
  const char* button;
  const char* format;
};
const ShowCase kShowCases[] = {
    {"ShowInterstitial", "interstitial"},
    {"ShowRewardedVideo", "rewarded"},
    {"ShowRewardedInterstitial", "rewarded"},  // MAX serves rewarded interstitials as rewarded videos
};
}  // namespace

class SdkScreenShowTest : public SdkScreenTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SdkScreenShowTest, AShowButtonAsksTheNetworkForAnAdAtTheScreensPlacement) {
  StartUp();
  screen->Toggle();
  Press(GetParam().button);
  Frames(2);
  EXPECT_EQ(AdCalls(GetParam().format, "show", "SdkScreen"), 1);
  EXPECT_TRUE(Showing());
  EXPECT_TRUE(AnalyticsMention("SdkScreen"));
}

// The button name becomes the suffix of the test name, so it has to be unique and made of
// characters that are valid there.
INSTANTIATE_TEST_SUITE_P(Formats, SdkScreenShowTest, ::testing::ValuesIn(kShowCases),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(SdkScreenTest, BannerButtonsShowAndHideBothBanners) {
  StartUp();
  screen->Toggle();
  Press("ShowBanner");
  Press("ShowMediumRectangle");
  Frames(2);
  // The hub remembers the placement for banners in these fields, while the banner trace lines
  // below have it empty.
  EXPECT_EQ(Zentrova::Instance()->Placeholder_Banner, "SdkScreen");
  EXPECT_EQ(Zentrova::Instance()->Placeholder_BigBanner, "SdkScreen");
  // A lower bound for shows, whereas hiding must give exactly one destroy for each banner.
  EXPECT_GE(AdCalls("banner", "show", ""), 1);
  EXPECT_GE(AdCalls("medrect", "show", ""), 1);
  Seconds(0.5);
  EXPECT_NE(Shown().find("Banner: MAX, shown"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find("Medium rectangle: MAX, shown"), std::string::npos) << Shown();

  Press("HideBanner");
  Press("HideMediumRectangle");
  Frames(2);
  // MAX banners are destroyed on hiding.
  EXPECT_EQ(AdCalls("banner", "destroy", ""), 1);
  EXPECT_EQ(AdCalls("medrect", "destroy", ""), 1);
  Seconds(0.5);
  EXPECT_NE(Shown().find("Banner: MAX, hidden"), std::string::npos) << Shown();
}

TEST_F(SdkScreenTest, RemoveAdsPersistsAndTheStateSaysSo) {
  StartUp();
  screen->Toggle();
  EXPECT_NE(Shown().find("ads removed: no"), std::string::npos) << Shown();
  Press("RemoveAds");
  Frames(1);
  // The stored preference is checked first, as it keeps the choice beyond this run; the text
  // follows at its next refresh.
  EXPECT_EQ(Prefs::Current().GetInt(Zentrova::kRemoveAdsKey, 0), 1);
  Seconds(0.5);
  EXPECT_NE(Shown().find("ads removed: yes"), std::string::npos) << Shown();
}

TEST_F(SdkScreenTest, TheTestEventIsSentAndListedAmongTheLatestEvents) {
  StartUp();
  screen->Toggle();
  Press("LogTestEvent");
  EXPECT_EQ(Sent("firebase", "SdkScreen_Test").size(), 1u);
  Seconds(0.5);
  std::string text = Shown();
  std::string::size_type events = text.find("Latest analytics events:");
  ASSERT_NE(events, std::string::npos) << text;
  // The search starts at the heading, so the event name counts only if it appears in the list of
  // latest events.
  EXPECT_NE(text.find("firebase/SdkScreen_Test", events), std::string::npos) << text;
}

TEST_F(SdkScreenTest, TheStateShowsSessionNetworksAndReadiness) {
  StartUp();
  screen->Toggle();
  std::string text = Shown();
  EXPECT_NE(text.find("initialised yes"), std::string::npos) << text;
  EXPECT_NE(text.find("session " + std::to_string(FirebaseManager::Instance().SDKsessionNumber)), std::string::npos);
  EXPECT_EQ(FirebaseManager::Instance().SDKsessionNumber, 1);
  EXPECT_NE(text.find("ads may be requested: yes"), std::string::npos) << text;
  for (const char* line : {"Banner: MAX", "Medium rectangle: MAX", "Interstitial: MAX, ready", "Rewarded video: MAX, ready",
                           "Rewarded interstitial: MAX (rewarded video), ready", "App open: MAX"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

  // Switches the network flags directly on the hub. The text has to follow them at the next
  // refresh, without another start-up.
  Zentrova::Instance()->areIntertitialsAdmob = true;
  Zentrova::Instance()->isRVInterAdmob = true;
  Seconds(0.3);
  text = Shown();
  EXPECT_NE(text.find("Interstitial: AdMob"), std::string::npos) << text;
  EXPECT_NE(text.find("Rewarded interstitial: AdMob,"), std::string::npos) << text;
}

TEST_F(SdkScreenTest, PacingTimeLeftCountsDownWhileOpen) {
  StartUp();
  Zentrova* h = Zentrova::Instance();
  h->adTimerInter = 30;
  // An ad shown just now leaves the full interval of 30 seconds. Toggle() fills in the text at
  // once, so the first reading needs no frame.
  h->lastAdShownTime = Clock::Utc();
  screen->Toggle();
  double first = PacingLeft();
  EXPECT_NEAR(first, 30, 0.1);
  std::uint64_t revision = screen->state->Revision();
  Seconds(0.1);
  EXPECT_EQ(screen->state->Revision(), revision);  // the text waits for the next refresh
  Seconds(2);
  // 0.1 + 2 seconds have passed, and 30 - 2.1 = 27.9. The tolerance allows for text that is up to
  // one refresh old.
  EXPECT_NEAR(PacingLeft(), 27.9, 0.3);
}

TEST_F(SdkScreenTest, AppOpenPauseTimeLeftFollowsTheReleaseTimer) {
  StartUp();
  Zentrova* h = Zentrova::Instance();
  screen->Toggle();
  EXPECT_NE(Shown().find("App-open ads: not paused"), std::string::npos) << Shown();
  // Pausing alone does not start the countdown; the release timer runs from the enable call below.
  h->pauseOpenAdsTemporarily();
  Seconds(0.3);
  EXPECT_NE(Shown().find("App-open ads: paused, release timer not started"), std::string::npos) << Shown();
  h->enableOpenAdsWhichWereTemporarilyPaused();
  Seconds(5);
  // About 10 seconds remain after 5, which puts the timer at roughly 15. The 11 further seconds
  // bring the total to 16, just past its end. The final dot accepts any fraction of 10.
  EXPECT_NE(Shown().find("App-open ads: paused, 10."), std::string::npos) << Shown();
  Seconds(11);
  EXPECT_NE(Shown().find("App-open ads: not paused"), std::string::npos) << Shown();
}

TEST_F(SdkScreenTest, AFailedLoadShowsItsRetryCountingDown) {
  StartUp();
  // Set after start-up, when an interstitial is already loaded. Set earlier, there would be no ad
  // for the button to show and so no close to trigger the failing load.
  max.script()[AdKind::Interstitial].fillRate = 0;
  screen->Toggle();
  Press("ShowInterstitial");  // the held ad is shown; its close starts a load that finds no fill
  Seconds(4);
  std::string text = Shown();
  EXPECT_NE(text.find("Interstitial: attempts 1, next retry in"), std::string::npos) << text;
  EXPECT_NE(text.find("Interstitial: MAX, not ready"), std::string::npos) << text;
}

TEST_F(SdkScreenTest, BeforeTheServiceIsReadyTheValuesAreTheFirstRuns) {
  // Allows no time for start-up, so SDKmaxWaitToShowOpenAd still has its first-run value of 10 and
  // not the 7 seen once the defaults apply. A value that the first run does not set is labelled
  // unknown.
  StartUp(0);
  screen->Toggle();
  EXPECT_TRUE(ShowsLine("SDKmaxWaitToShowOpenAd = 10 (first run)")) << Shown();
  EXPECT_TRUE(ShowsLine("SDKareRewardedAdmob = false (unknown)")) << Shown();
  EXPECT_TRUE(ShowsLine("initialised no")) << Shown();
}

TEST_F(SdkScreenTest, ARemoteValueIsShownAsRemote) {
  // Served before start-up so that the fetch finds it. A key absent from the answer falls back to
  // its default, as the last check shows with 7.
  ServeRemoteConfig(R"({"SDKDoubleBannerAds": true, "UserReviewLevelNo": 4})");
  StartUp();
  screen->Toggle();
  EXPECT_TRUE(ShowsLine("SDKDoubleBannerAds = true (remote)")) << Shown();
  EXPECT_TRUE(ShowsLine("UserReviewLevelNo = 4 (remote)")) << Shown();
  EXPECT_TRUE(ShowsLine("SDKmaxWaitToShowOpenAd = 7 (default)")) << Shown();
}

TEST_F(SdkScreenTest, RemoteValuesSayWhereTheyCameFrom) {
  StartUp();
  screen->Toggle();
  std::string text = Shown();
  // The fetch failed: the registered defaults apply; the first run's value is kept where the
  // SDK never reads the key.
  EXPECT_NE(text.find("SDKmaxWaitToShowOpenAd = 7 (default)"), std::string::npos) << text;
  EXPECT_NE(text.find("SDKDoubleBannerAds = false (default)"), std::string::npos) << text;
  EXPECT_NE(text.find("ByteBrew Mode = "), std::string::npos) << text;

  // The panel shows the hub's current value and labels it to match: true no longer equals the
  // default false, so the label may not stay "default".
  Zentrova::Instance()->DoubleBannerAds = true;  // set by neither the first run nor the service
  Seconds(0.3);
  EXPECT_NE(Shown().find("SDKDoubleBannerAds = true (unknown)"), std::string::npos) << Shown();
}

// Every tuning value shows in the values column, each under its own key: the SDK's and the
// game's Firebase keys, the interval as the hub's adTimerInter, and ByteBrew's integer keys with
// the text stored for that key (the cross-promotion links are addresses, not tuning values).
TEST_F(SdkScreenTest, TheValuesColumnShowsEveryTuningValueUnderItsKey) {
  StartUp();
  ByteBrewRemoteConfig* byteBrew = ByteBrewRemoteConfig::instance();
  ASSERT_NE(byteBrew, nullptr);
  // Gives the integer keys the texts 900, 901 and so on. As no two are alike, a value shown under
  // the wrong key is noticed.
  int n = 0;
  for (const TuningValue& v : ByteBrewRemoteConfig::RemoteKeys)
    if (v.type == TuningType::Int32) byteBrew->Text(v.key) = std::to_string(900 + n++);
  screen->Toggle();
  const std::string values = screen->values->GetText();
  // Counting starts again for the second loop. The numbers agree only while the ByteBrew integer
  // keys have the same order in RemoteKeys and in kAll, so a reordering must be made in both.
  n = 0;
  for (const TuningValue& v : TuningValues::kAll) {
    SCOPED_TRACE(v.key);
    if (v.service == TuningService::Firebase) {
      const std::string shown = std::string(v.key) == "SDK_adTimerInter" ? "adTimerInter" : v.key;
      // The two leading spaces and the " = " enclose the whole key, so a key that is merely the
      // end or the beginning of a longer one does not match.
      EXPECT_NE(values.find("  " + shown + " = "), std::string::npos) << values;
    } else if (v.type == TuningType::Int32) {
      EXPECT_NE(values.find(fmt::format("  ByteBrew {} = {} (remote)", v.key, 900 + n++)), std::string::npos) << values;
    }
  }
}
