// The rating dialog's paths and the store review's once-per-run rule.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Text.h"
#include "sdk/review/EmptyStarModel.h"
#include "support/FirebaseTestFixture.h"
#include "sdk/review/RateUSManager.h"

// Builds a rating dialog by hand on a started SDK. Clicking a star selects a rating, and the
// bottom button then submits it, or dismisses the dialog if no star was chosen.
class ReviewTest : public FirebaseTest {
protected:
  ReviewTest() {
    hub = StartSdk();
    // The switch is set both on the object and in the served values, so the two agree if a fetch
    // lands during the frames below.
    review->EnableInAppReview = true;
    ServeRemoteConfig(R"({"SDKEnableInAppReview": true})");
    dialog = Object::Create("RateUsDialog");
    // Starts hidden, so a visible dialog in a test means that ShowRateUsDialog opened it.
    dialog->SetActive(false);
    Object* panel = Object::Create("Panel", dialog);
    rate = panel->AddComponent<RateUSManager>();
    rate->parentObj = dialog;
    Object* bottom = Object::Create("NotNow", panel);
    rate->NotNowBtn = bottom->AddComponent<Button>();
    rate->NotNowButtonTxt = bottom->AddComponent<Text>();
    for (int i = 1; i <= 5; ++i) {
      rate->filledStars.push_back(Object::Create("Filled" + std::to_string(i), panel));
      Object* star = Object::Create("Star" + std::to_string(i), panel);
      star->AddComponent<Button>();
      auto* model = star->AddComponent<EmptyStarModel>();
      model->manager = rate;
      // Star numbers run from 1 while the vectors run from 0: star 4 is stars[3].
      model->currentIndex = i;
      stars.push_back(star->GetComponent<Button>());
    }
    hub->RateUsDialog = dialog;
    // Gives the SDK's start-up time to finish; its events are then dropped so that tests count
    // their own.
    Frames(20);
    analytics.clear();
  }

  // Adds each star's own flag as 0 or 1, which does not depend on the dialog around it being
  // shown.
  int FilledShown() const {
    int n = 0;
    for (Object* star : rate->filledStars) n += star->ActiveSelf();
    return n;
  }

  Zentrova* hub = nullptr;
  Object* dialog = nullptr;
  RateUSManager* rate = nullptr;
  std::vector<Button*> stars;
};

TEST_F(ReviewTest, OfferedOnlyAtTheConfiguredLevel) {
  ASSERT_EQ(hub->UserReviewLevelNo, 5);
  EXPECT_FALSE(hub->ShowRateUsDialog(6));
  EXPECT_TRUE(logs.Contains("Zentrova: Level Not Matched.Rating Dialog will not be shown."));
  EXPECT_TRUE(hub->ShowRateUsDialog(5));
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(rate->NotNowButtonTxt->GetText(), "Not Now");
  EXPECT_EQ(FilledShown(), 0);
}

// One path through the dialog and what it must leave behind. `stored` is the rating mark kept by
// the hub: 1 after a submitted rating, good or bad, and 0 after a dismissal.
struct RatingCase {
  int stars;  // 0: Not Now
  std::vector<std::string> events;
  int stored;
  bool storeReview;
};

class RatingPathTest : public ReviewTest, public ::testing::WithParamInterface<RatingCase> {};

// With 4 stars, stars[3] is clicked, four stars fill and the label turns to "Submit"; the bottom
// button then sends the good-rating events and the store review follows. With 3 the bad-rating
// event goes out and no store review is launched.
TEST_P(RatingPathTest, SubmitOrDismiss) {
  ASSERT_TRUE(hub->ShowRateUsDialog(5));
  if (GetParam().stars > 0) {
    stars[GetParam().stars - 1]->Click();
    EXPECT_EQ(FilledShown(), GetParam().stars);
    EXPECT_EQ(rate->NotNowButtonTxt->GetText(), "Submit");
  }
  // The same button submits or dismisses, depending on whether a star was clicked before.
  rate->NotNowBtn->Click();
  Frames(10);

  EXPECT_FALSE(dialog->ActiveSelf());
  std::vector<std::string> sent;
  // The captured lines carry a service name, and the expected events are those sent to Firebase.
  for (auto& line : analytics)
    if (line["service"] == "firebase") sent.push_back(line["event"]);
  EXPECT_EQ(sent, GetParam().events);
  EXPECT_EQ(hub->getUserReviewValue(), GetParam().stored);
  EXPECT_EQ(googlePlay.ReviewsLaunched(), GetParam().storeReview ? 1 : 0);
  // A stored rating stops the dialog from being offered again at the same level; after a dismissal
  // it opens once more.
  EXPECT_EQ(hub->ShowRateUsDialog(5), GetParam().stored == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RatingPathTest,
    ::testing::Values(RatingCase{4, {"UserRatedInGame", "GoodRatingGiven", "inAppReviewDialogShown"}, 1, true},
                      RatingCase{5, {"UserRatedInGame", "GoodRatingGiven", "inAppReviewDialogShown"}, 1, true},
                      RatingCase{3, {"UserRatedInGame", "BadRatingGiven"}, 1, false},
                      RatingCase{0, {}, 0, false}));

TEST_F(ReviewTest, StoreReviewLaunchesOncePerRun) {
  EXPECT_TRUE(review->ShowRateUsDialog());
  // Refused in the same frame, before the first launch has completed, so the ticket is spent by
  // the call itself. The single review request below shows that refused calls do not fetch
  // another.
  EXPECT_FALSE(review->ShowRateUsDialog());
  Frames(10);
  EXPECT_FALSE(review->ShowRateUsDialog());
  EXPECT_EQ(googlePlay.ReviewsLaunched(), 1);
  EXPECT_EQ(googlePlay.ReviewRequests(), 1);
  EXPECT_TRUE(logs.Contains("Zentrova: inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it "
                            "has Failed or Shown once."));
  EXPECT_TRUE(hub->isOpenAdsPaused());
}

// Google Play's quota may withhold the card; the launch still completes without an error, so the
// SDK goes the same way whether the card appeared or not, and only the service's line says which.
TEST_F(ReviewTest, AWithheldCardStillCompletesTheFlowAndTheServiceSaysWhich) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "card shown" : "card withheld");
    GooglePlayStandIn::Script script;
    script.reviewCardShown = shown;
    GooglePlayStandIn play(script);
    engine.Context().googlePlay = &play;
    review->loadData();
    Frames(5);
    logs.lines.clear();
    analytics.clear();
    EXPECT_TRUE(review->ShowRateUsDialog());
    Frames(5);
    EXPECT_TRUE(logs.Contains("Zentrova: inAppReviewDialog Showing"));
    EXPECT_EQ(Sent("firebase", "inAppReviewDialogShown").size(), 1u);
    EXPECT_TRUE(hub->isOpenAdsPaused());
    EXPECT_FALSE(review->ShowRateUsDialog()) << "the ticket is used up";
    EXPECT_EQ(logs.Contains("googleplay: review flow shown"), shown);
    EXPECT_EQ(logs.Contains("googleplay: review flow completed; the review card was withheld by the quota"), !shown);
    EXPECT_EQ(play.ReviewsLaunched(), shown ? 1 : 0);
    EXPECT_EQ(play.ReviewCardsWithheld(), shown ? 0 : 1);
    engine.Context().googlePlay = &googlePlay;
  }
}

TEST_F(ReviewTest, LaunchFailureIsReportedAndUsesTheTicket) {
  // Set after start-up has obtained the ticket, so the request succeeds and the launch fails. The
  // call still returns true, because the failure is reported in a later frame.
  googlePlay.script().launchError = ReviewErrorCode::ErrorLaunchingFlow;
  EXPECT_TRUE(review->ShowRateUsDialog());
  Frames(10);
  EXPECT_TRUE(logs.Contains("Zentrova: inAppReviewDialog Error While Showing..: ErrorLaunchingFlow"));
  EXPECT_EQ(Sent("firebase", "inAppReviewDialogFailed").size(), 1u);
  EXPECT_FALSE(review->ShowRateUsDialog());
}

TEST_F(ReviewTest, SwitchedOffRemotelyTheHubRefusesTheDialog) {
  review->EnableInAppReview = false;
  // Level 5 is the configured one, so the refusal can come only from the switch.
  EXPECT_FALSE(hub->ShowRateUsDialog(5));
  EXPECT_TRUE(logs.Contains("Zentrova: Review System is Disabled."));
}
