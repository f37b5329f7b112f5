// Two whole runs in one process, taking turns frame by frame, each trace as its run writes it
// alone in a process of its own: nothing of one run (bus, game data, settings, stand-ins, volume,
// log, cameras, canvases) reaches the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "sim/SimRunner.h"
#include "support/ScratchDir.h"
#include "support/ShippedContent.h"

namespace {

namespace fs = std::filesystem;

struct RunCase {
  const char* name;
  std::uint64_t seed;
  bool online;
  const char* services;  // a scenario of assets/scenarios, or none
  bool dataDir;
};

const RunCase kRuns[] = {
    {"single", 7, false, "ads.json", false},
    {"online", 11, true, nullptr, true},
};
constexpr int kMatches = 3;

std::string Scenario(const RunCase& run) {
  return run.services ? std::string(GameContent::DefaultDir) + "/scenarios/" + run.services : "";
}

// The trace at `path` with the data directory's path, which shows in the store's messages, as
// "DATADIR".
std::string TraceOf(const fs::path& path, const fs::path& dataDir) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string trace = text.str();
  const std::string dir = dataDir.string();
  for (std::size_t at; !dir.empty() && (at = trace.find(dir)) != std::string::npos;) trace.replace(at, dir.size(), "DATADIR");
  return trace;
}

// The run played by `chapak sim` in a process of its own.
std::string Alone(const RunCase& run, const fs::path& dir) {
  const fs::path trace = dir / (std::string(run.name) + "-alone.jsonl");
  const fs::path data = dir / (std::string(run.name) + "-alone-data");
  std::string command = std::string(CHAPAK_BINARY) + " sim --quiet --trace " + trace.string() + " --seed " +
                        std::to_string(run.seed) + " --matches " + std::to_string(kMatches) + " --mode " +
                        (run.online ? "online" : "single");
  if (run.services) command += " --services " + Scenario(run);
  if (run.dataDir) command += " --data-dir " + data.string();
  EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
  return TraceOf(trace, run.dataDir ? data : fs::path());
}

TEST(SideBySideRuns, TwoRunsTakingTurnsFrameByFrameTraceAsEachDoesInAProcessOfItsOwn) {
  ScratchDir scratch;
  std::vector<std::unique_ptr<SimRunner>> runners;
  std::vector<fs::path> traces, dataDirs;
  for (const RunCase& run : kRuns) {
    SimRunner::Options options;
    options.seed = run.seed;
    options.matches = kMatches;
    options.online = run.online;
    options.servicesPath = Scenario(run);
    traces.push_back(scratch.path / (std::string(run.name) + "-side.jsonl"));
    dataDirs.push_back(run.dataDir ? scratch.path / (std::string(run.name) + "-side-data") : fs::path());
    options.tracePath = traces.back().string();
    options.dataDir = dataDirs.back().string();
    options.printedErrors = 0;
    runners.push_back(std::make_unique<SimRunner>(options, ShippedContent()));
  }

  for (auto& runner : runners) runner->Start();
  std::vector<bool> going(runners.size(), true);
  std::vector<int> frames(runners.size(), 0);
  for (bool any = true; any;) {
    any = false;
    for (std::size_t i = 0; i < runners.size(); ++i) {
      if (!going[i]) continue;
      going[i] = runners[i]->Frame();
      frames[i] += going[i];
      any = any || going[i];
    }
  }
  std::vector<SimSummary> summaries;
  for (auto& runner : runners) summaries.push_back(runner->Finish());

  for (std::size_t i = 0; i < runners.size(); ++i) {
    SCOPED_TRACE(kRuns[i].name);
    EXPECT_EQ(summaries[i].matches, kMatches);
    EXPECT_TRUE(summaries[i].problems.empty()) << summaries[i].problems.front();
    EXPECT_GT(frames[i], 100) << "the runs took turns for many frames";
    const std::string alone = Alone(kRuns[i], scratch.path);
    const std::string sideBySide = TraceOf(traces[i], dataDirs[i]);
    ASSERT_FALSE(alone.empty());
    EXPECT_TRUE(sideBySide == alone) << "the trace of the run played beside another differs from its own process's";
  }
}

}  // namespace
