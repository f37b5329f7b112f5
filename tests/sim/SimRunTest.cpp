// Whole simulator runs on the real scenes: they repeat exactly under a seed, the bot only presses
// what a person could press, and single-player and online runs advance coins and levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayCommand.h"
#include "content/GameContent.h"
#include "sim/SimRunner.h"
#include "support/FileContents.h"
#include "support/ScratchDir.h"
#include "support/ShippedContent.h"

namespace {
struct SimRun {
  SimSummary summary;
  std::vector<std::string> lines;
  std::vector<Bot::Press> presses;
};

SimRun Simulate(SimRunner::Options options) {
  options.printedErrors = 0;
  SimRunner runner(options, ShippedContent());
  SimRun run;
  runner.SetListener([&](const Trace::Fields& line) { run.lines.push_back(line.dump()); });
  run.summary = runner.Run();
  run.presses = runner.GetBot().Presses();
  return run;
}

SimRunner::Options Matches(int n, std::uint64_t seed = 1) {
  SimRunner::Options o;
  o.matches = n;
  o.seed = seed;
  o.checkInvariants = true;
  return o;
}

// The screens a player passes between matches, in order: menu, match-making, match, pause,
// win and fail (ads and dialogs left out).
std::string ScreenFlow(const std::vector<std::string>& lines) {
  std::string flow;
  for (const std::string& line : lines) {
    const nlohmann::json l = nlohmann::json::parse(line);
    if (l["kind"] != "screen") continue;
    const std::string name = l["name"];
    for (const char* shown : {"Menu", "MatchMaking", "Match", "Pause", "Win", "Fail"})
      if (name == shown) flow += (flow.empty() ? "" : " ") + name;
  }
  return flow;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& needle) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
}
}  // namespace

// Each run is its own process, as a person runs the program: the SDK keeps some state for the
// life of the process (the reminder is scheduled once per run of the app).
std::string TraceOfProcess(int seed, const std::string& name) {
  const ScratchDir dir;
  const std::string path = (dir.path / (name + ".jsonl")).string();
  const std::string command = std::string(CHAPAK_BINARY) + " sim --matches 3 --bot mistakes:0.2 --seed " +
                              std::to_string(seed) + " --trace " + path + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return Contents(path);
}

TEST(SimRunTest, TheSameSeedWritesTheSameTraceAndAnotherSeedAnother) {
  const std::string a = TraceOfProcess(7, "a");
  const std::string b = TraceOfProcess(7, "b");
  ASSERT_GT(std::count(a.begin(), a.end(), '\n'), 50) << "a run of three matches writes a real trace";
  EXPECT_EQ(a, b);
  EXPECT_NE(TraceOfProcess(8, "c"), a);
}

TEST(SimRunTest, TheBotPressesOnlyButtonsItsPressReaches) {
  SimRunner::Options options = Matches(4);
  options.bot.kind = BotStrategy::Kind::Random;
  const SimRun run = Simulate(options);
  ASSERT_TRUE(run.summary.Ok()) << run.summary.problems.front();
  ASSERT_FALSE(run.presses.empty());
  for (const Bot::Press& p : run.presses) EXPECT_TRUE(p.reached) << p.path << " at " << p.time;
}

TEST(SimRunTest, SinglePlayerWinsAdvanceTheLevelAndPayCoinsAcrossReloads) {
  const SimRun run = Simulate(Matches(6));
  ASSERT_TRUE(run.summary.Ok()) << run.summary.problems.front();
  EXPECT_EQ(run.summary.matches, 6);
  EXPECT_EQ(run.summary.wins, 6);  // the perfect bot never says a wrong word
  EXPECT_EQ(run.summary.level, 7);
  EXPECT_GT(run.summary.coins, 0);
  EXPECT_GE(run.summary.sceneLoads, 2 + 6);  // splash, loader, then one gameplay load per match
  EXPECT_EQ(Count(run.lines, "\"kind\":\"screen\",\"name\":\"Win\""), 6u);
}

TEST(SimRunTest, OnlineMatchesKeepTheLevelAndPayCoins) {
  SimRunner::Options options = Matches(3);
  options.online = true;
  const SimRun run = Simulate(options);
  ASSERT_TRUE(run.summary.Ok()) << run.summary.problems.front();
  EXPECT_EQ(run.summary.matches, 3);
  EXPECT_EQ(run.summary.level, 1);
  EXPECT_GT(run.summary.coins, 0);
  EXPECT_EQ(Count(run.lines, "\"event\":\"Multiplayer_Start\""), 3u);
}

// A new player's first match starts by itself in whatever mode the remote values give, and a
// win's next chains the levels: the bot plays the guided match to its end, then leaves a match
// of the other mode from the pause panel and starts its own on the menu.
TEST(SimRunTest, OnAFreshInstallTheBotFinishesTheGuidedMatchThenGoesToItsOwnMode) {
  const ScratchDir dir;
  const std::string onlineFirst = (dir.path / "online-first.json").string();
  std::ofstream(onlineFirst) << R"({"Tutorial": "1", "Mode": "0"})";
  const struct {
    const char* name;
    bool online;
    std::string remoteValues;
    const char* flow;
    int level;  // single-player wins move it on, online ones do not
  } cases[] = {
      {"the online bot with the shipped values", true, std::string(GameContent::DefaultDir) + "/" + kShippedRemoteValues,
       "Match Win Match Pause Menu MatchMaking Match Win MatchMaking Match Win", 2},
      {"the single-player bot where the guided match is online", false, onlineFirst,
       "MatchMaking Match Win MatchMaking Match Pause Menu Match Win Match Win", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimRunner::Options options = Matches(3, 5);
    options.online = c.online;
    options.remoteConfigPaths = {c.remoteValues};
    const SimRun run = Simulate(options);
    ASSERT_TRUE(run.summary.Ok()) << run.summary.problems.front();
    EXPECT_EQ(run.summary.matches, 3);
    EXPECT_EQ(ScreenFlow(run.lines), c.flow);
    EXPECT_EQ(Count(run.lines, "\"kind\":\"store\",\"op\":\"set\",\"key\":\"Tutorial\""), 1u)
        << "the first match is the guided one, followed or dismissed";
    EXPECT_EQ(run.summary.level, c.level);
  }
}
