/*
 * Checks the rules that hold ads back: the interval between interstitials, the temporary pause of
 * app-open ads, the internet gate and the session gate. Time moves when the test steps it, so
 * Frames(14, 1.0f) is 14 s, and the 15 s release timer is bracketed by a check just before it ends
 * and one just after. pauseOpenAdsTemporarily sets the pause, while
 * enableOpenAdsWhichWereTemporarilyPaused starts the timer that later lifts it. The gates are
 * tried with tables whose rows sit on both sides of each limit.
 */
#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "sdk/analytics/FirebaseManager.h"
#include "support/ZentrovaTestFixture.h"

TEST_F(ZentrovaTest, InterstitialPacingNeedsStrictlyMoreThanTheInterval) {
  struct Case {
    int interval;
    double elapsed;
    bool allowed;
  };
  // Elapsed time equal to the interval is refused: 10.0 s against 10 fails and 10.001 s passes. An
  // interval of 0 keeps the same rule, so an ad at the very same instant is refused.
  const Case cases[] = {
      {10, 10.0, false}, {10, 10.001, true}, {10, 9.999, false}, {0, 0.0, false}, {0, 0.001, true},
  };
  Zentrova* hub = MakeHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " s interval, " << c.elapsed << " s elapsed");
    hub->adTimerInter = c.interval;
    // The last ad is moved into the past instead of stepping the engine. The clock stands still
    // between the two readings, so the 10.0 row measures exactly 10; a running clock would tip it
    // over the limit.
    hub->lastAdShownTime = Clock::Utc().AddSeconds(-c.elapsed);
    EXPECT_EQ(hub->canShowInterBecauseOfTimeCheck(), c.allowed);
  }
  EXPECT_TRUE(logs.Contains("Zentrova: LastAdShow Time: 10/10"));
  EXPECT_TRUE(logs.Contains("Zentrova: LastAdShow Time: 10.001/10"));
}

TEST_F(ZentrovaTest, PacingCountsFromTheFirstRunOnTheEngineClock) {
  Zentrova* hub = MakeHub();
  Frames(1, 1.0f);  // the first run stamps lastAdShownTime
  hub->adTimerInter = 10;
  engine.Step(10.0f);
  EXPECT_FALSE(hub->canShowInterBecauseOfTimeCheck());
  // The first run stamped the start, so 10.0 s have passed at the first check and 10.001 s at the
  // second.
  engine.Step(0.001f);
  EXPECT_TRUE(hub->canShowInterBecauseOfTimeCheck());
}

TEST_F(ZentrovaTest, PauseCallDoesNotCancelTheRunningReleaseTimer) {
  Zentrova* hub = MakeHub();
  Frames(1);
  hub->pauseOpenAdsTemporarily();
  hub->enableOpenAdsWhichWereTemporarilyPaused();
  // The release call does not lift the pause itself; it leaves a running timer behind, held in the
  // handle checked next.
  EXPECT_TRUE(hub->isOpenAdsPaused());
  EXPECT_TRUE(static_cast<bool>(hub->OpenAdWaitCoroutineTemp));

  Frames(10, 1.0f);
  hub->pauseOpenAdsTemporarily();  // a second ad starts; the timer keeps running
  // Ten seconds plus these four make 14 s since the release call. Had the second pause cancelled
  // or restarted the timer, the check two seconds later would still find the ads paused.
  Frames(4, 1.0f);
  EXPECT_TRUE(hub->isOpenAdsPaused());
  Frames(2, 1.0f);  // 15 s after the release call
  EXPECT_FALSE(hub->isOpenAdsPaused());
  EXPECT_FALSE(static_cast<bool>(hub->OpenAdWaitCoroutineTemp));
  EXPECT_EQ(Count("Zentrova: Temporary OpenAds Paused Disabled"), 1);
}

TEST_F(ZentrovaTest, ReleaseCallRestartsTheTimer) {
  Zentrova* hub = MakeHub();
  Frames(1);
  hub->pauseOpenAdsTemporarily();
  hub->enableOpenAdsWhichWereTemporarilyPaused();
  Frames(10, 1.0f);
  // The first timer has 5 s left here. If it survived, the ads would be released during the next
  // 14 s; they must stay paused until 15 s after this second call, and the line must be logged
  // once.
  hub->enableOpenAdsWhichWereTemporarilyPaused();
  Frames(14, 1.0f);
  EXPECT_TRUE(hub->isOpenAdsPaused());
  Frames(2, 1.0f);
  EXPECT_FALSE(hub->isOpenAdsPaused());
  EXPECT_EQ(Count("Zentrova: Temporary OpenAds Paused Disabled"), 1);
}

TEST_F(ZentrovaTest, FocusRegainedAsksTheChosenAppOpenManagerUnlessPaused) {
  struct Case {
    const char* name;
    bool initialised;
    bool paused;
    bool admob;
    int admobChecks, maxChecks;
    const char* lastLine;
    // Rows that leave this out keep app-open ads enabled; the last row switches them off.
    bool openAdsEnabled = true;
  };
  const Case cases[] = {
      {"max, not paused", true, false, false, 0, 1, "Zentrova: Show OpenAds on State Changed."},
      {"admob, not paused", true, false, true, 1, 0, "Zentrova: Show OpenAds on State Changed."},
      {"paused", true, true, false, 0, 0, "Zentrova: Cannot Show Open Ads because they are Temporarily Disabled."},
      {"before initialisation", false, false, false, 0, 0, "Zentrova: The App is No Longer in Bckground"},
      {"switched off remotely", true, false, true, 0, 0, "Zentrova: Open Ads are disabled. Cannot Show.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine run;
    auto* admob = MakeManager<FakeAdmobOpenAds>();
    auto* max = MakeManager<FakeMaxOpenAds>();
    Zentrova* hub = MakeHub();
    // The first run, then the consent update's answer.
    if (c.initialised) run.Step(1.0f / 60), run.Step(1.0f / 60);
    hub->isOpenAdsAdmob = c.admob;
    hub->EnableOpenAds = c.openAdsEnabled;
    if (c.paused) hub->pauseOpenAdsTemporarily();
    // Start-up lines are dropped, so the last line compared below comes from the focus change.
    logs.lines.clear();
    run.SetApplicationFocus(true);
    EXPECT_EQ(admob->checks, c.admobChecks);
    EXPECT_EQ(max->checks, c.maxChecks);
    // Asserted, not just expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(logs.lines.empty());
    EXPECT_EQ(logs.lines.back().text, c.lastLine);
  }
}

TEST_F(ZentrovaTest, BannerClickThenLeavingKeepsOpenAdsPausedUntil15SecondsAfterReturn) {
  Zentrova* hub = MakeHub();
  Frames(1);
  hub->pauseOpenAdsTemporarily();  // as the banner manager does on a click
  hub->isBannerClicked = true;

  // Losing focus after a banner click uses up the click flag and starts the release timer, while
  // the pause itself stays in force.
  engine.SetApplicationFocus(false);
  EXPECT_FALSE(hub->isBannerClicked);
  EXPECT_TRUE(static_cast<bool>(hub->OpenAdWaitCoroutineTemp));
  engine.SetApplicationPaused(true);
  // Thirty seconds would be twice the timer's length, so still being paused shows that it does not
  // advance during suspension. After the return it needs its full 15 s: paused at 14, released by
  // 16.
  Frames(30, 1.0f);  // game time stands still while suspended
  EXPECT_TRUE(hub->isOpenAdsPaused());

  engine.SetApplicationPaused(false);
  engine.SetApplicationFocus(true);
  EXPECT_TRUE(logs.Contains("Zentrova: Cannot Show Open Ads because they are Temporarily Disabled."));
  Frames(14, 1.0f);
  EXPECT_TRUE(hub->isOpenAdsPaused());
  Frames(2, 1.0f);
  EXPECT_FALSE(hub->isOpenAdsPaused());
}

TEST_F(ZentrovaTest, ConnectivityGate) {
  struct Case {
    const char* name;
    bool reachable;
    bool check;
    int purchased;  // -1: key absent
    bool allowed;
    bool dialog;
  };
  // Offline with the check on, a stored 0 counts the same as no key at all; a stored 1 lets the
  // request through without the dialog.
  const Case cases[] = {
      {"online", true, true, -1, true, false},
      {"offline, check on, no purchase", false, true, -1, false, true},
      {"offline, check on, stored 0", false, true, 0, false, true},
      {"offline, check on, purchased", false, true, 1, true, false},
      {"offline, check off", false, false, -1, true, false},
  };
  Zentrova* hub = MakeHub();
  hub->NoInternetDialog = Object::Create("NoInternetDialog");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One hub and one dialog serve all rows, so a dialog opened by an earlier row has to be hidden
    // again first.
    hub->NoInternetDialog->SetActive(false);
    app.SetReachable(c.reachable);
    hub->EnableNoInternetCheck = c.check;
    // The store also lasts across rows, so the key is deleted to get the "absent" state back.
    if (c.purchased < 0)
      Prefs::Current().DeleteKey("OneInappPurchased");
    else
      Prefs::Current().SetInt("OneInappPurchased", c.purchased);
    logs.lines.clear();
    EXPECT_EQ(hub->isInternetAvailable(), c.allowed);
    EXPECT_EQ(hub->NoInternetDialog->ActiveSelf(), c.dialog);
    // The missing connection is logged whenever the app is offline, even if the request is then
    // allowed; the line checked next appears just when it is waived.
    EXPECT_EQ(logs.Contains("Zentrova: There is No Network Connection."), !c.reachable);
    EXPECT_EQ(logs.Contains("Zentrova: Internet Dilaog is Disabled, or  user has done an inapp purchase."),
              !c.reachable && c.allowed);
  }
}

TEST_F(ZentrovaTest, RefusedGateStopsTheAdRequest) {
  auto* interstitials = MakeManager<FakeInterstitials>();
  Zentrova* hub = MakeHub();
  hub->NoInternetDialog = Object::Create("NoInternetDialog");
  Frames(2);
  hub->EnableNoInternetCheck = true;
  app.SetReachable(false);
  EXPECT_FALSE(hub->ShowInterestitial("Win", nullptr));
  EXPECT_EQ(interstitials->shows, 0);
  // The placeholder is recorded even though the gate refused the request.
  EXPECT_EQ(hub->Placeholder_Inter, "Win");
  // The app is still offline and no frame is stepped: the stored purchase alone opens the gate for
  // the next call.
  Prefs::Current().SetInt("OneInappPurchased", 1);
  EXPECT_TRUE(hub->ShowInterestitial("Win", nullptr));
  EXPECT_EQ(interstitials->shows, 1);
}

TEST_F(ZentrovaTest, SessionGateOpensAtTheThresholdSession) {
  struct Case {
    int threshold, session;
    bool allowed;
  };
  // The threshold session itself counts: with 3, session 2 is refused and session 3 allowed. A
  // threshold of 0 lets even session 0 through.
  const Case cases[] = {{3, 1, false}, {3, 2, false}, {3, 3, true}, {3, 4, true}, {0, 0, true}};
  Zentrova* hub = MakeHub();
  (void)hub;
  FirebaseManager& firebase = FirebaseManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", session " << c.session);
    firebase.SDKSessionNumberToShowOpenAdFrom = c.threshold;
    firebase.SDKsessionNumber = c.session;
    // Without this, a line left by an earlier row could satisfy the check below.
    logs.lines.clear();
    EXPECT_EQ(firebase.shouldShowOpenAdsBasedOnSessionNo(), c.allowed);
    EXPECT_TRUE(logs.Contains(c.allowed ? "Zentrova: Session Check Matched for OpenAds. Should Show OpenAds."
                                        : "Zentrova: OpenAds are Disabled because of Session Numbers."));
  }
}
