// The ads scenario played by the simulator: with fill rates below one, load and show failures
// and delays, every ad format loads, fails, retries and shows on the network the remote values
// give it, the game's placements reach the SDK, the bot closes or watches ads through the
// overlay, and interstitials keep the pacing interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/GameContent.h"
#include "sim/SimRunner.h"

namespace {
const std::string kScenarios = std::string(GameContent::DefaultDir) + "/scenarios/";
// The hub's default interstitial interval ("AdDelayInterstitial"), in seconds of the UTC clock.
constexpr double kPacingSeconds = 10;

const GameContent& Content() {
  static const GameContent content = [] {
    std::string error;
    auto loaded = GameContent::Load(GameContent::DefaultDir, error);
    EXPECT_TRUE(loaded) << error;
    return std::move(*loaded);
  }();
  return content;
}

using Lines = std::vector<Trace::Fields>;

Lines Simulate(BotStrategy bot, bool online, const std::string& remoteConfig) {
  SimRunner::Options options;
  options.matches = 20;
  options.bot = bot;
  options.online = online;
  options.servicesPath = kScenarios + "ads.json";
  if (!remoteConfig.empty()) options.remoteConfigPath = kScenarios + remoteConfig;
  options.checkInvariants = true;
  options.printedErrors = 0;
  SimRunner runner(options, Content());
  Lines lines;
  runner.SetListener([&](const Trace::Fields& line) { lines.push_back(line); });
  const SimSummary summary = runner.Run();
  EXPECT_TRUE(summary.Ok()) << summary.problems.front();
  EXPECT_EQ(summary.matches, options.matches);
  // The game asks for its remote values before ByteBrew has answered; nothing else may go wrong.
  for (const auto& l : lines) {
    if (l["kind"] == "log" && l["level"] == "error") {
      EXPECT_NE(l["text"].get<std::string>().find("has no remote value yet"), std::string::npos) << l.dump();
    }
  }
  return lines;
}

// Two runs. Online, with MAX serving everything (the defaults) and a bot that presses any
// button of the outcome screens (so rewarded videos are asked for) and leaves some early. Single
// levels, with AdMob serving the interstitials, the banner and the app-open ads and a bot that
// wins now and then.
const std::vector<Lines>& Runs() {
  static const std::vector<Lines> runs = {Simulate(BotStrategy{BotStrategy::Kind::Random, 0}, true, ""),
                                          Simulate(BotStrategy{BotStrategy::Kind::Mistakes, 0.2}, false,
                                                   "ads_admob_remote.json")};
  return runs;
}

// (network, format, what happened): "load", "show" calls and the stand-ins' events, plus
// "retry" for a load after a failed load of the same network and format.
std::set<std::tuple<std::string, std::string, std::string>> Happenings() {
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  for (const Lines& run : Runs()) {
    std::set<std::pair<std::string, std::string>> failed;
    for (const auto& l : run) {
      if (l["kind"] != "ad" && l["kind"] != "ad_event") continue;
      const std::pair<std::string, std::string> key{l["network"], l["format"]};
      const std::string what = l["kind"] == "ad" ? l["op"].get<std::string>() : l["event"].get<std::string>();
      seen.insert({key.first, key.second, what});
      if (what == "load_failed") failed.insert(key);
      if (what == "load" && failed.count(key)) seen.insert({key.first, key.second, "retry"});
      if (what == "closed") seen.insert({key.first, key.second, l["detail"].get<std::string>()});
    }
  }
  return seen;
}

bool Seen(const std::string& format, const std::string& what) {
  for (const auto& [network, f, w] : Happenings())
    if (f == format && w == what) return true;
  return false;
}

// The placements the SDK reported an impression or an interstitial request for.
std::set<std::string> Placements() {
  std::set<std::string> out;
  for (const Lines& run : Runs())
    for (const auto& l : run) {
      if (l["kind"] != "analytics") continue;
      const auto& p = l["params"];
      if (l["event"] == "AdImpression") out.insert(p["Placeholder"].get<std::string>());
      if (l["event"] == "InstertialAd") out.insert(p["Placement"].get<std::string>());
    }
  return out;
}
}  // namespace

TEST(AdsSim, EveryFormatLoadsFailsRetriesAndShows) {
  struct Case {
    const char* format;
    std::vector<const char*> happened;
  };
  const std::vector<Case> cases = {
      {"interstitial", {"loaded", "load_failed", "retry", "show_failed", "opened", "closed"}},
      {"rewarded", {"loaded", "load_failed", "retry", "show_failed", "opened", "reward"}},
      {"banner", {"loaded", "load_failed", "retry", "paid"}},
      {"app_open", {"loaded", "load_failed", "opened", "closed"}},
  };
  for (const Case& c : cases)
    for (const char* what : c.happened) EXPECT_TRUE(Seen(c.format, what)) << c.format << " never " << what;
  for (const char* network : {"admob", "max"})
    EXPECT_TRUE(Happenings().count({network, "interstitial", "opened"}) || Happenings().count({network, "rewarded", "opened"}))
        << network << " showed no full-screen ad";
}

TEST(AdsSim, TheBotClosesAdsThroughTheOverlayAndOnlyWatchedRewardedVideosPay) {
  EXPECT_TRUE(Seen("interstitial", "closed early")) << "the bot presses Close once the interstitial allows it";
  EXPECT_TRUE(Seen("rewarded", "closed early")) << "the random bot leaves some rewarded videos early";
  EXPECT_TRUE(Seen("rewarded", "watched to the end"));
  for (const Lines& run : Runs()) {
    int watched = 0, rewards = 0;
    for (const auto& l : run) {
      if (l["kind"] != "ad_event" || l["format"] != "rewarded") continue;
      if (l["event"] == "reward") ++rewards;
      if (l["event"] == "closed" && l["detail"] == "watched to the end") ++watched;
    }
    EXPECT_EQ(rewards, watched);
  }
}

TEST(AdsSim, TheGamesPlacementsReachTheSdk) {
  const std::set<std::string> placements = Placements();
  for (const char* expected : {"Win", "Lose", "StartingBanner", "Fail_DoubleReward"})
    EXPECT_TRUE(placements.count(expected)) << expected;
  const std::regex enemyOut("EnemyPlayerOut[0-9]+_[0-9]+");
  EXPECT_TRUE(std::any_of(placements.begin(), placements.end(),
                          [&](const std::string& p) { return std::regex_match(p, enemyOut); }));
}

TEST(AdsSim, InterstitialsOpenAtLeastThePacingIntervalApart) {
  for (const Lines& run : Runs()) {
    double previous = -1e9;
    int shown = 0;
    for (const auto& l : run) {
      if (l["kind"] != "ad_event" || l["format"] != "interstitial" || l["event"] != "opened") continue;
      const double utc = l["utc"];
      EXPECT_GE(utc - previous, kPacingSeconds) << "interstitial opened at " << utc;
      previous = utc;
      ++shown;
    }
    EXPECT_GE(shown, 3);
  }
}
