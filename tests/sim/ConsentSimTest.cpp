// Consent as the simulator plays it on a data directory: where consent is required and the
// player declines, the run makes no ad request, starts no ad network and sends no analytics; accepting plays as a
// region that needs no consent; a later launch whose consent update fails goes by the answer the
// device kept; and the main menu's "Privacy" button reopens the form, whose new answer takes
// effect in the same run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/UiPaths.h"
#include "platform/UiQuery.h"
#include "sim/SimRunner.h"
#include "support/ScratchDir.h"
#include "support/ShippedContent.h"

namespace {
using Lines = std::vector<Trace::Fields>;

struct Played {
  Lines lines;
  int privacyPresses = 0;
};

// A seeded run of `matches` on `dataDir` with the consent section `consent`. With
// `pressPrivacy`, the main menu's Privacy button is pressed the first time it shows.
Played Simulate(const ScratchDir& dir, const std::string& dataDir, const std::string& consent, int matches = 4,
             bool pressPrivacy = false) {
  const std::string services = (dir.path / "services.json").string();
  std::ofstream(services) << R"({"consent": )" << consent << "}";
  SimRunner::Options options;
  options.seed = 5;
  options.matches = matches;
  options.dataDir = dataDir;
  options.servicesPath = services;
  options.printedErrors = 0;
  SimRunner runner(options, ShippedContent());
  Played run;
  runner.SetListener([&](const Trace::Fields& line) { run.lines.push_back(line); });
  const std::string privacy = UiPaths::Path({UiPaths::MainMenu::kScreen, UiPaths::MainMenu::kPrivacyBtn});
  runner.SetFrameHook([&] {
    Object* button = UiQuery::Find(privacy);
    if (!pressPrivacy || run.privacyPresses > 0 || !button || !button->ActiveInHierarchy()) return;
    if (button->GetComponent<Button>()->Click()) ++run.privacyPresses;
  });
  const SimSummary summary = runner.Run();
  EXPECT_TRUE(summary.Ok()) << summary.problems.front();
  EXPECT_EQ(summary.matches, matches);
  return run;
}

bool IsAdCall(const Trace::Fields& l) { return l["kind"] == "ad"; }
bool IsAnalytics(const Trace::Fields& l) { return l["kind"] == "analytics"; }
bool IsNetworkStart(const Trace::Fields& l) { return l["kind"] == "ad" && l["op"] == "init"; }
bool IsScreen(const Trace::Fields& l, const char* name) { return l["kind"] == "screen" && l["name"] == name; }

int Count(const Lines& lines, bool (*is)(const Trace::Fields&)) {
  int n = 0;
  for (const auto& l : lines) n += is(l);
  return n;
}

// The ad calls and events of a run, without their times (a form on screen shifts them by frames).
std::vector<std::string> AdHappenings(const Lines& lines) {
  std::vector<std::string> out;
  for (Trace::Fields l : lines) {
    if (l["kind"] != "ad" && l["kind"] != "ad_event") continue;
    l.erase("t");
    l.erase("utc");
    out.push_back(l.dump());
  }
  return out;
}
}  // namespace

TEST(ConsentSim, DeclinedInTheEeaNoAdIsRequestedAndAcceptedItPlaysAsWhereNoneIsNeeded) {
  ScratchDir dir;
  const Played declined = Simulate(dir, (dir.path / "declined").string(), R"({"region": "eea", "choice": "decline"})");
  const Played accepted = Simulate(dir, (dir.path / "accepted").string(), R"({"region": "eea", "choice": "accept"})");
  const Played elsewhere = Simulate(dir, (dir.path / "elsewhere").string(), "{}");

  EXPECT_EQ(Count(declined.lines, [](const Trace::Fields& l) { return IsScreen(l, "Consent"); }), 1);
  EXPECT_EQ(Count(declined.lines, IsAdCall), 0);
  EXPECT_EQ(Count(declined.lines, [](const Trace::Fields& l) { return l["kind"] == "ad_event"; }), 0);
  // No analytics service hears of the player either: the game's own events go straight to the
  // analytics SDK, which drops them while it has not been initialised.
  EXPECT_EQ(Count(declined.lines, IsAnalytics), 0);
  EXPECT_GT(Count(accepted.lines, IsAnalytics), 0);

  EXPECT_EQ(Count(accepted.lines, [](const Trace::Fields& l) { return IsScreen(l, "Consent"); }), 1);
  EXPECT_EQ(Count(accepted.lines, IsNetworkStart), 1);
  EXPECT_EQ(AdHappenings(accepted.lines), AdHappenings(elsewhere.lines));
  EXPECT_EQ(Count(elsewhere.lines, [](const Trace::Fields& l) { return IsScreen(l, "Consent"); }), 0);
}

// The second launch's consent update fails: the answer the first launch stored decides.
TEST(ConsentSim, ALaunchWhoseUpdateFailsGoesByTheStoredAnswer) {
  struct Case {
    const char* firstAnswer;
    bool adsOnSecondLaunch;
  };
  for (const Case& c : {Case{"accept", true}, Case{"decline", false}}) {
    SCOPED_TRACE(c.firstAnswer);
    ScratchDir dir;
    const std::string data = (dir.path / "data").string();
    Simulate(dir, data, std::string(R"({"region": "eea", "choice": ")") + c.firstAnswer + R"("})", 1);
    const Played second = Simulate(dir, data, R"({"region": "eea", "choice": "accept", "updateError": "offline"})", 2);
    EXPECT_EQ(Count(second.lines, [](const Trace::Fields& l) { return IsScreen(l, "Consent"); }), 0);
    EXPECT_EQ(Count(second.lines, IsNetworkStart) > 0, c.adsOnSecondLaunch);
    EXPECT_EQ(Count(second.lines, IsAdCall) > 0, c.adsOnSecondLaunch);
  }
}

// The button shows only where privacy options are required. Pressed, it reopens the form; a
// consent withdrawn there stops new ad requests, a consent given there starts the ad networks.
TEST(ConsentSim, ThePrivacyButtonReopensTheFormAndItsAnswerTakesEffect) {
  struct Case {
    const char* name;
    const char* consent;
    int presses;
    bool adsBefore, adsAfter;  // ad requests before and after the form closed
  };
  const Case cases[] = {
      {"withdrawn", R"({"region": "eea", "choice": "accept", "privacyChoice": "decline"})", 1, true, false},
      {"given", R"({"region": "eea", "choice": "decline", "privacyChoice": "accept"})", 1, false, true},
      {"no entry point needed", "{}", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const Played run = Simulate(dir, (dir.path / "data").string(), c.consent, 4, /*pressPrivacy=*/true);
    EXPECT_EQ(run.privacyPresses, c.presses);
    // Before: until the privacy options form has closed; after: from then on.
    bool formUp = false, after = false;
    int before = 0, since = 0;
    for (const auto& l : run.lines) {
      if (IsScreen(l, "PrivacyOptions")) formUp = true;
      if (formUp && l["kind"] == "log" && l["text"].get<std::string>().starts_with("consent: form dismissed"))
        after = true;
      bool request = l["kind"] == "ad" && (l["op"] == "load" || l["op"] == "show" || l["op"] == "init");
      (after ? since : before) += request;
    }
    EXPECT_EQ(Count(run.lines, [](const Trace::Fields& l) { return IsScreen(l, "PrivacyOptions"); }), c.presses);
    if (c.presses == 0) continue;
    EXPECT_TRUE(after);
    EXPECT_EQ(before > 0, c.adsBefore);
    EXPECT_EQ(since > 0, c.adsAfter);
  }
}
