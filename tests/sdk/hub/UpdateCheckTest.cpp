// The flexible update's paths, from the information request to the install or its failure.
#include <gtest/gtest.h>

#include "support/ZentrovaTestFixture.h"
#include "services/GooglePlayStandIn.h"

namespace {

struct UpdateCase {
  const char* name;
  GooglePlayStandIn::Script script;
  std::vector<std::string> logged;  // in this order
  bool started;
  bool restarted;
};

// Without a staleness argument the days stay unset, and the success line then prints nothing
// between its two spaces, as the NotAvailable case expects.
GooglePlayStandIn::Script Script(AppUpdateErrorCode infoError, bool available, AppUpdateErrorCode completeError,
                                 std::optional<int> staleness = std::nullopt, bool flexibleAllowed = true) {
  GooglePlayStandIn::Script s;
  s.updateInfoError = infoError;
  s.updateAvailable = available;
  s.flexibleAllowed = flexibleAllowed;
  s.completeError = completeError;
  s.stalenessDays = staleness;
  s.updatePriority = 2;
  // The check, these three frames of download and the install all have to fit into the 12 frames
  // the test steps after its request.
  s.downloadFrames = 3;
  return s;
}

class UpdateCheckTest : public ZentrovaTest, public ::testing::WithParamInterface<UpdateCase> {
protected:
  UpdateCheckTest() : googlePlay(GetParam().script) { engine.Context().googlePlay = &googlePlay; }

  // The match is case-sensitive and looks anywhere in the text, so unrelated hub lines drop out
  // while the order of the rest is kept.
  std::vector<std::string> UpdateLines() const {
    std::vector<std::string> out;
    for (auto& line : logs.lines)
      if (line.text.find("Update") != std::string::npos) out.push_back(line.text);
    return out;
  }

  GooglePlayStandIn googlePlay;
};

// An update starts only when Google Play has one and allows a flexible update of it.
TEST_P(UpdateCheckTest, RunsFromTheCheckToTheInstall) {
  Zentrova* hub = MakeHub();
  Frames(1);
  // The first run writes "App Update is Disabled.", which the filter would pick up and which would
  // break the exact comparison.
  logs.lines.clear();
  hub->startCheckingForAnUpdate();
  Frames(12);
  EXPECT_EQ(UpdateLines(), GetParam().logged);
  EXPECT_EQ(googlePlay.UpdatesStarted(), GetParam().started ? 1 : 0);
  // A restart shows up here as a request to quit the application. A failed install has started an
  // update but must leave the app running.
  EXPECT_EQ(app.QuitRequests(), GetParam().restarted ? 1 : 0);
  // Completing the update releases the app-open pause after its timer.
  Frames(60 * 16);
  // At 60 frames a second the 960 frames make 16 s, one more than the 15 s release timer. Cases
  // that started no update must end unpaused too.
  EXPECT_FALSE(hub->isOpenAdsPaused());
}

const char* kStarted = "Zentrova: App Update Started.";
const char* kFinished = "Zentrova: App Update Finished.";

// The first three cases stop before a download; the last two run it and part at completion, so
// both log the finished line. The case name becomes part of the test's name, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, UpdateCheckTest,
    ::testing::Values(
        UpdateCase{"CheckFails",
                   Script(AppUpdateErrorCode::ErrorApiNotAvailable, false, AppUpdateErrorCode::NoError),
                   {"Zentrova: App Update Check Failed with Error: ErrorApiNotAvailable"},
                   false,
                   false},
        UpdateCase{"NotAvailable",
                   Script(AppUpdateErrorCode::NoError, false, AppUpdateErrorCode::NoError),
                   {"Zentrova: App Update Check is Successful.Starting Update Logic with Staneless Days:  and "
                    "Priroty: 2",
                    "Zentrova: No App Update to Start: UpdateNotAvailable"},
                   false,
                   false},
        UpdateCase{"FlexibleNotAllowed",
                   Script(AppUpdateErrorCode::NoError, true, AppUpdateErrorCode::NoError, 3, false),
                   {"Zentrova: App Update Check is Successful.Starting Update Logic with Staneless Days: 3 and "
                    "Priroty: 2",
                    "Zentrova: No App Update to Start: a flexible update is not allowed for this version."},
                   false,
                   false},
        UpdateCase{"AvailableAndInstalled",
                   Script(AppUpdateErrorCode::NoError, true, AppUpdateErrorCode::NoError, 9),
                   {"Zentrova: App Update Check is Successful.Starting Update Logic with Staneless Days: 9 and "
                    "Priroty: 2",
                    kStarted, kFinished},
                   true,
                   true},
        UpdateCase{"InstallFails",
                   Script(AppUpdateErrorCode::NoError, true, AppUpdateErrorCode::ErrorUpdateFailed, 1),
                   {"Zentrova: App Update Check is Successful.Starting Update Logic with Staneless Days: 1 and "
                    "Priroty: 2",
                    kStarted, kFinished, "Zentrova: Update Failed with Error: ErrorUpdateFailed"},
                   true,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The service answers after the hub is gone: the answer lands in the waiting value, not in the
// hub's destroyed routine.
TEST_F(ZentrovaTest, AnUpdateAnswerAfterTheHubIsGoneIsHarmless) {
  GooglePlayStandIn googlePlay(Script(AppUpdateErrorCode::NoError, true, AppUpdateErrorCode::ErrorUpdateFailed));
  // The answer takes four frames and one is stepped before the hub is destroyed, so the request is
  // still open then. The ten frames afterwards leave room for it to arrive.
  googlePlay.script().frames = 4;
  engine.Context().googlePlay = &googlePlay;
  Zentrova* hub = MakeHub();
  Frames(1);
  hub->startCheckingForAnUpdate();
  Frames(1);
  Object::Destroy(hub->GetObject());
  Frames(10);
  // The script offers an available and allowed update, so a count of 0 shows that nothing acted on
  // the late answer.
  EXPECT_EQ(googlePlay.UpdatesStarted(), 0);
}

}  // namespace
