/*
 * Opens the SDK's dialogs under the hub, presses their buttons by path and checks which panel
 * shows, what is reported and what state the hub and the application end up in. The fixture starts
 * the SDK and lets it settle before a test body runs, so `analytics` and `screens` hold what the
 * test itself causes. A dialog picks its portrait or landscape panel when it is shown, so the
 * orientation has to be set before that.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "sdk/dialogs/ATTDialog.h"
#include "sdk/dialogs/CustomATT.h"
#include "support/FirebaseTestFixture.h"
#include "sdk/dialogs/NoInternetDialog.h"
#include "sdk/review/RateUsOrientationManager.h"

namespace {
constexpr int kStartUpFrames = 20;
}

class DialogTest : public FirebaseTest {
protected:
  DialogTest() {
    hub = StartSdk();
    Frames(kStartUpFrames);
    engine.Tracer().SetListener([this](const Trace::Fields& line) {
      if (line["kind"] == "analytics") analytics.push_back(line);
      if (line["kind"] == "screen") screens.push_back(line["name"]);
    });
    // Drops what start-up recorded. The tests compare exact counts, such as one RetryInternetCheck
    // event, and these must come from their own button presses.
    analytics.clear();
  }

  // Builds a dialog under the hub, shows it and lets it run its first frame.
  Object* Show(const Template& prefab) {
    Object* dialog = Instantiate(prefab, hub->GetObject());
    dialog->SetActive(true);
    Frames(1);
    return dialog;
  }
  // Both helpers use the result of Find() directly, so the path must name an existing child.
  // Shown() reads the panel's own flag; whether the dialog around it is active is checked
  // separately.
  static bool Shown(Object* dialog, const char* panel) { return dialog->Find(panel)->ActiveSelf(); }
  static void Press(Object* dialog, const char* path) { dialog->Find(path)->GetComponent<Button>()->Click(); }

  Zentrova* hub = nullptr;
  std::vector<std::string> screens;
};

TEST_F(DialogTest, EachDialogShowsThePanelOfTheOrientation) {
  // The dialogs do not agree on the two unusual orientations. NoInternet and CustomATT use the
  // landscape panel for LandscapeLeft alone, RateUs for both landscape directions, and ATT for
  // everything except upright portrait.
  struct Case {
    ScreenOrientation orientation;
    const char* name;
    const char* noInternet;
    const char* rateUs;
    const char* att;
    const char* customAtt;
  };
  const Case cases[] = {
      {ScreenOrientation::Portrait, "portrait", "Portrait", "Portrait", "Portrait", "Portrait"},
      {ScreenOrientation::PortraitUpsideDown, "upside down", "Portrait", "Portrait", "Landscape", "Portrait"},
      {ScreenOrientation::LandscapeLeft, "landscape left", "Landscape", "Landscape", "Landscape", "Landscape"},
      {ScreenOrientation::LandscapeRight, "landscape right", "Portrait", "Landscape", "Landscape", "Portrait"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.script().orientation = c.orientation;
    screens.clear();
    // A braced list is evaluated from left to right, so the dialogs open in this order. The check
    // of `screens` at the end of the loop depends on it.
    const std::pair<Object*, const char*> dialogs[] = {
        {Show(NoInternetDialog::Prefab()), c.noInternet},
        {Show(RateUsOrientationManager::Prefab()), c.rateUs},
        {Show(ATTDialog::Prefab()), c.att},
        {Show(CustomATT::Prefab()), c.customAtt},
    };
    for (auto [dialog, panel] : dialogs) {
      SCOPED_TRACE(dialog->Name());
      // Exactly one of the two panels may be visible, so the other one is checked as well.
      const char* other = std::string(panel) == "Portrait" ? "Landscape" : "Portrait";
      EXPECT_TRUE(Shown(dialog, panel));
      EXPECT_FALSE(Shown(dialog, other));
      Object::Destroy(dialog);
    }
    Frames(1);
    EXPECT_EQ(screens, (std::vector<std::string>{"NoInternet", "RateUs", "ATT", "CustomATT"}));
  }
}

TEST_F(DialogTest, OrientationFollowsTheScreenUnlessTheScriptFixesIt) {
  // The screen size is not owned by the fixture, so it is saved here and put back at the end to
  // keep it from reaching later tests.
  const Vec2 screen = Canvas::ScreenSize();
  Canvas::SetScreenSize({1080, 1920});
  EXPECT_EQ(app.Orientation(), ScreenOrientation::Portrait);
  // A square screen counts as portrait; landscape needs a width greater than the height.
  Canvas::SetScreenSize({1080, 1080});
  EXPECT_EQ(app.Orientation(), ScreenOrientation::Portrait);
  Canvas::SetScreenSize({1920, 1080});
  EXPECT_EQ(app.Orientation(), ScreenOrientation::LandscapeLeft);
  app.script().orientation = ScreenOrientation::LandscapeRight;
  EXPECT_EQ(app.Orientation(), ScreenOrientation::LandscapeRight);
  Canvas::SetScreenSize(screen);
}

TEST_F(DialogTest, RetryClosesTheDialogOnlyOnceTheNetworkIsBackAndTheGateShowsItAgain) {
  hub->EnableNoInternetCheck = true;
  // The dialog is only created here. The hub shows it when isInternetAvailable() finds no network
  // while the check is enabled, so that query has a visible side effect.
  hub->NoInternetDialog = Instantiate(NoInternetDialog::Prefab(), hub->GetObject());
  app.SetReachable(false);
  EXPECT_FALSE(hub->isInternetAvailable());
  Frames(1);
  Object* dialog = hub->NoInternetDialog;
  ASSERT_TRUE(Shown(dialog, "Landscape"));

  // The check above may already have logged this line, so the press is measured as one more than
  // the count so far.
  const int noNetworkLines = Count("Zentrova: There is No Network Connection.");
  Press(dialog, "Landscape/Box/Retry");
  EXPECT_TRUE(Shown(dialog, "Landscape"));
  EXPECT_EQ(Sent("firebase", "RetryInternetCheck").size(), 1u);
  EXPECT_EQ(Count("Zentrova: There is No Network Connection."), noNetworkLines + 1);

  app.SetReachable(true);
  Press(dialog, "Landscape/Box/Retry");
  EXPECT_FALSE(Shown(dialog, "Landscape"));
  EXPECT_FALSE(dialog->ActiveSelf());
  // The count stays at one: a retry that finds the network closes the dialog without sending the
  // event again.
  EXPECT_EQ(Sent("firebase", "RetryInternetCheck").size(), 1u);

  app.SetReachable(false);
  // Closing only deactivated the dialog, so the hub can show the same object a second time. That
  // gives the second "NoInternet" screen entry.
  EXPECT_FALSE(hub->isInternetAvailable());
  Frames(1);
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_TRUE(Shown(dialog, "Landscape"));
  EXPECT_EQ(screens, (std::vector<std::string>{"NoInternet", "NoInternet"}));
}

TEST_F(DialogTest, QuitReportsAndEndsTheApp) {
  Object* dialog = Show(NoInternetDialog::Prefab());
  Press(dialog, "Landscape/Box/Quit");
  EXPECT_EQ(Sent("firebase", "AppQuitNoInternet").size(), 1u);
  EXPECT_EQ(app.QuitRequests(), 1);
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(DialogTest, RatingDialogChoosesItsVariantEachTimeItIsShown) {
  Object* dialog = Show(RateUsOrientationManager::Prefab());
  Press(dialog, "Landscape/Box/NotNow");  // closes the panel and the dialog
  EXPECT_FALSE(dialog->ActiveSelf());

  app.script().orientation = ScreenOrientation::Portrait;
  dialog->SetActive(true);
  // No frame runs between activation and this check, so the variant must be chosen while the
  // dialog is being activated.
  EXPECT_TRUE(Shown(dialog, "Portrait"));
  EXPECT_FALSE(Shown(dialog, "Landscape"));
  EXPECT_EQ(screens, (std::vector<std::string>{"RateUs", "RateUs"}));
}

TEST_F(DialogTest, RatingStarsAreOutlinesFilledInUpToTheOneChosen) {
  Object* dialog = Show(RateUsOrientationManager::Prefab());
  Press(dialog, "Landscape/Box/Star3");
  for (int i = 1; i <= 5; ++i) {
    Object* star = dialog->Find("Landscape/Box/Star" + std::to_string(i));
    // The outline sprite stays on all five stars, and a choice only switches their "Filled"
    // children. Pressing Star3 turns on 1, 2 and 3 and leaves 4 and 5 off.
    EXPECT_EQ(star->GetComponent<Image>()->sprite, IconSprite::StarOutline) << i;
    Object* filled = star->Find("Filled");
    EXPECT_EQ(filled->GetComponent<Image>()->sprite, IconSprite::StarFilled) << i;
    EXPECT_EQ(filled->ActiveSelf(), i <= 3) << i;
  }
}

TEST_F(DialogTest, AttOkLogsThroughTheHubAndCloses) {
  Object* dialog = Show(ATTDialog::Prefab());
  Press(dialog, "Landscape/Box/OK");
  EXPECT_TRUE(logs.Contains("Zentrova: Showing ATT Dialog."));
  EXPECT_FALSE(dialog->ActiveSelf());
}
