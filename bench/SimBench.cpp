// The simulator's speed: game seconds simulated per wall second on one core by `chapak sim`'s
// runner (whole runs: splash, loader, menus, matches and reloads, with the bot playing), and the
// wall cost of one frame while the gameplay scene is loaded (the bot's look at the screen
// included). The goal is at least 10,000 times real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "content/GameContent.h"
#include "platform/SceneManager.h"
#include "sim/SimRunner.h"

namespace {
const GameContent& Content() {
  static const GameContent content = [] {
    std::string error;
    auto loaded = GameContent::Load(GameContent::DefaultDir, error);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    return std::move(*loaded);
  }();
  return content;
}

void SimRun(benchmark::State& state, bool online) {
  double gameSeconds = 0, wallSeconds = 0, gamePlayFrameSeconds = 0;
  std::uint64_t frames = 0, gamePlayFrames = 0, matches = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    SimRunner::Options options;
    options.seed = seed++;
    options.matches = static_cast<int>(state.range(0));
    options.online = online;
    options.printedErrors = 0;
    SimRunner runner(options, Content());
    auto last = std::chrono::steady_clock::now();
    runner.SetFrameHook([&] {
      const auto now = std::chrono::steady_clock::now();
      if (SceneManager::ActiveSceneName() == "GamePlay") {
        gamePlayFrameSeconds += std::chrono::duration<double>(now - last).count();
        ++gamePlayFrames;
      }
      last = now;
    });
    const SimSummary summary = runner.Run();
    if (!summary.Ok()) state.SkipWithError(summary.problems.front().c_str());
    gameSeconds += summary.gameSeconds;
    wallSeconds += summary.wallSeconds;
    frames += summary.frames;
    matches += static_cast<std::uint64_t>(summary.matches);
  }
  state.counters["realtime_x"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["matches"] = static_cast<double>(matches);
  state.counters["gameplay_frame_us"] = 1e6 * gamePlayFrameSeconds / static_cast<double>(gamePlayFrames);
}
}  // namespace

BENCHMARK_CAPTURE(SimRun, single, false)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SimRun, online, true)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
