#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "services/AndroidStandIn.h"
#include "services/ApplicationStandIn.h"
#include "services/AppsFlyerStandIn.h"
#include "services/ConsentStandIn.h"
#include "services/FirebaseStandIn.h"
#include "services/ServiceScenario.h"

namespace {
struct Quiet {
  Quiet() { Log::SetQuiet(true); }
  ~Quiet() { Log::SetQuiet(false); }
};
}  // namespace

TEST(ConsentStandIn, CompletesAfterTheScriptedFramesNeverInsideTheCall) {
  Quiet quiet;
  Engine engine;
  ConsentStandIn::Script script;
  script.updateFails = true;
  script.updateMessage = "no network";
  script.updateFrames = 3;
  ConsentStandIn consent(script);
  std::optional<std::optional<std::string>> result;
  consent.RequestConsentInfoUpdate({}, [&](const std::optional<std::string>& e) { result = e; });
  EXPECT_FALSE(result);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_FALSE(result);
  engine.Step(0.1f);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, std::optional<std::string>("no network"));
}

TEST(ConsentStandIn, DestroyedStandInDeliversNothing) {
  Quiet quiet;
  Engine engine;
  bool called = false;
  {
    ConsentStandIn consent;
    engine.Context().consent = &consent;
    consent.RequestConsentInfoUpdate({}, [&](const std::optional<std::string>&) { called = true; });
  }
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_FALSE(called);
  EXPECT_EQ(&ConsentService::Current(), &ConsentStandIn::Default());
}

TEST(FirebaseStandIn, EachTokenListenerHearsTheTokenOnceWhileItKeepsItsConnection) {
  Quiet quiet;
  Engine engine;
  FirebaseStandIn::Script script;
  script.messagingToken = "token-1";
  script.frames = 2;
  std::vector<std::string> heard;
  Connection dropped;
  Connection outlivesTheService;
  {
    FirebaseStandIn firebase(script);
    Connection first = firebase.TokenReceived([&](const std::string& t) { heard.push_back("first " + t); });
    engine.Step(0.1f);
    Connection second = firebase.TokenReceived([&](const std::string& t) { heard.push_back("second " + t); });
    dropped = firebase.TokenReceived([&](const std::string& t) { heard.push_back("dropped " + t); });
    engine.Step(0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{"first token-1"});
    dropped.Disconnect();
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first token-1", "second token-1"}));
    outlivesTheService = firebase.TokenReceived([&](const std::string& t) { heard.push_back("late " + t); });
  }
  engine.Step(0.1f);
  engine.Step(0.1f);
  outlivesTheService.Disconnect();
  EXPECT_EQ(heard, (std::vector<std::string>{"first token-1", "second token-1"}));
}

TEST(AppsFlyerStandIn, RequestResponsesReachOnlyTheListenersStillConnected) {
  Quiet quiet;
  Engine engine;
  AppsFlyerStandIn::Script script;
  script.statusCode = 403;
  AppsFlyerStandIn appsFlyer(script);
  std::vector<int> kept;
  std::vector<int> dropped;
  Connection keep = appsFlyer.OnRequestResponse([&](int code) { kept.push_back(code); });
  Connection drop = appsFlyer.OnRequestResponse([&](int code) { dropped.push_back(code); });
  appsFlyer.StartSDK();
  drop.Disconnect();
  EXPECT_TRUE(kept.empty());
  engine.Step(0.1f);
  EXPECT_EQ(kept, std::vector<int>{403});
  EXPECT_TRUE(dropped.empty());
}

TEST(ApplicationStandIn, QuitAsksTheEngineAndUrlsAreOnlyRecorded) {
  Quiet quiet;
  Engine engine;
  ApplicationStandIn app;
  engine.Context().application = &app;
  LogCapture logs;
  Application::Current().OpenURL("market://details?id=x");
  Application::Current().Quit();
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"market://details?id=x"});
  EXPECT_TRUE(logs.Contains("application: open URL market://details?id=x"));
}

TEST(AndroidStandIn, PermissionAnswersFollowTheScenario) {
  Quiet quiet;
  Engine engine;
  auto scenario = ServiceScenario::FromText(
      R"({"android": {"permission": "denied", "frames": 2,
                      "permissions": {"android.permission.POST_NOTIFICATIONS": "granted"}}})",
      "test");
  AndroidStandIn android(AndroidStandIn::ScriptFrom(scenario));
  std::vector<PermissionResult> results;
  android.RequestPermission("android.permission.POST_NOTIFICATIONS", [&](PermissionResult r) { results.push_back(r); });
  android.RequestPermission("android.permission.CAMERA", [&](PermissionResult r) { results.push_back(r); });
  engine.Step(0.1f);
  EXPECT_TRUE(results.empty());
  engine.Step(0.1f);
  EXPECT_EQ(results, (std::vector<PermissionResult>{PermissionResult::Granted, PermissionResult::Denied}));
  EXPECT_TRUE(android.HasPermission("android.permission.POST_NOTIFICATIONS"));
  EXPECT_FALSE(android.HasPermission("android.permission.CAMERA"));
}
