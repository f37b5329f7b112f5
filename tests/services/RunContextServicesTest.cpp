// The run's context and the services in it: a service that goes before its engine leaves no
// dangling slot behind, and the service's Current() reads its default again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "services/AdMobStandIn.h"
#include "services/AndroidStandIn.h"
#include "services/ApplicationStandIn.h"
#include "services/AppsFlyerStandIn.h"
#include "services/ByteBrewStandIn.h"
#include "services/ConsentStandIn.h"
#include "services/CurlWebRequest.h"
#include "services/EventLog.h"
#include "services/FirebaseStandIn.h"
#include "services/GooglePlayStandIn.h"
#include "services/MaxStandIn.h"
#include "services/NotificationStandIn.h"

namespace {
struct Case {
  std::string name;
  std::function<void(Engine&)> check;
};

// Puts a fresh `StandIn` in `slot`, checks that Current() reads it, lets it go while the engine
// lives on, and checks that the slot is empty and Current() reads the default stand-in again.
template <class Service, class StandIn>
Case Leaves(std::string name, Service* RunContext::*slot) {
  return {std::move(name), [slot](Engine& engine) {
            {
              auto standIn = std::make_unique<StandIn>();
              engine.Context().*slot = standIn.get();
              EXPECT_EQ(&Service::Current(), standIn.get());
            }
            EXPECT_EQ(engine.Context().*slot, nullptr);
            EXPECT_EQ(&Service::Current(), &StandIn::Default());
          }};
}
}  // namespace

TEST(RunContextServices, AServiceThatGoesBeforeItsEngineEmptiesItsSlot) {
  Log::SetQuiet(true);
  const std::vector<Case> cases = {
      Leaves<ConsentService, ConsentStandIn>("consent", &RunContext::consent),
      Leaves<Application, ApplicationStandIn>("application", &RunContext::application),
      Leaves<Firebase, FirebaseStandIn>("firebase", &RunContext::firebase),
      Leaves<ByteBrew, ByteBrewStandIn>("bytebrew", &RunContext::byteBrew),
      Leaves<AppsFlyer, AppsFlyerStandIn>("appsflyer", &RunContext::appsFlyer),
      Leaves<GooglePlay, GooglePlayStandIn>("googleplay", &RunContext::googlePlay),
      Leaves<AndroidBridge, AndroidStandIn>("android", &RunContext::android),
      Leaves<AdMob, AdMobStandIn>("admob", &RunContext::adMob),
      Leaves<AppLovinMax, MaxStandIn>("max", &RunContext::max),
      Leaves<Notifications, NotificationStandIn>("notifications", &RunContext::notifications),
      {"web",
       [](Engine& engine) {
         WebRequest& switchedOff = WebRequest::Current();
         {
           CurlWebRequest curl;
           engine.Context().web = &curl;
           EXPECT_EQ(&WebRequest::Current(), &curl);
         }
         EXPECT_EQ(engine.Context().web, nullptr);
         EXPECT_EQ(&WebRequest::Current(), &switchedOff);
       }},
      {"events",
       [](Engine& engine) {
         EventLog& inMemory = EventLog::Current();
         {
           auto log = EventLog::InMemory();
           engine.Context().events = log.get();
           EXPECT_EQ(&EventLog::Current(), log.get());
         }
         EXPECT_EQ(engine.Context().events, nullptr);
         EXPECT_EQ(&EventLog::Current(), &inMemory);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    c.check(engine);
  }
  Log::SetQuiet(false);
}

// A service outlives the engine whose context holds it, as AppSetup's do: going afterwards
// touches no context, and a nested engine's context is its own.
TEST(RunContextServices, EachEngineHasItsOwnSlotsAndAServiceMayGoAfterItsEngine) {
  Log::SetQuiet(true);
  auto consent = std::make_unique<ConsentStandIn>();
  {
    Engine outer;
    outer.Context().consent = consent.get();
    {
      Engine nested;
      EXPECT_EQ(&ConsentService::Current(), &ConsentStandIn::Default());
    }
    EXPECT_EQ(&ConsentService::Current(), consent.get());
    consent->RequestConsentInfoUpdate({}, [](const std::optional<std::string>&) {});
  }
  consent.reset();
  Log::SetQuiet(false);
}
