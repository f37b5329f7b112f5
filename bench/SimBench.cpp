// The simulator's speed: game seconds simulated per wall second on one core by `chapak sim`'s
// runner (whole runs: splash, loader, menus, matches and reloads, with the bot playing), and the
// wall cost of one frame while the gameplay scene is loaded (the bot's look at the screen
// included), and the heap allocations of a frame: every operator new of this binary is counted,
// and SimQuietFrames counts those of the frames that wrote no trace line (nothing happened but
// time passing: the frames a steady run is made of). The goal is at least 75,000 times real time
// with no allocation in a quiet frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "content/GameContent.h"
#include "platform/SceneManager.h"
#include "sim/SimRunner.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

// GCC sees the replaced new and delete inlined into each other's callers and takes malloc and
// free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
  const std::uint64_t allocationsBefore = g_allocations.load();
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
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(frames);
}

// One seeded run of `matches` matches, watched frame by frame: the allocations of each frame
// (the engine's step and the bot's look and press), split by whether the frame wrote a trace line.
void SimQuietFrames(benchmark::State& state, bool online) {
  std::uint64_t quietFrames = 0, quietAllocating = 0, quietAllocations = 0, busyFrames = 0, busyAllocations = 0;
  for (auto _ : state) {
    SimRunner::Options options;
    options.seed = 7;
    options.matches = static_cast<int>(state.range(0));
    options.online = online;
    options.printedErrors = 0;
    SimRunner runner(options, Content());
    bool wrote = false;
    runner.SetListener([&](const Trace::Fields&) { wrote = true; });
    std::uint64_t last = g_allocations.load();
    runner.SetFrameHook([&] {
      const std::uint64_t now = g_allocations.load();
      const std::uint64_t made = now - last;
      if (wrote) {
        ++busyFrames, busyAllocations += made;
      } else {
        ++quietFrames, quietAllocations += made;
        if (made > 0) ++quietAllocating;
      }
      wrote = false;
      last = g_allocations.load();
    });
    const SimSummary summary = runner.Run();
    if (!summary.Ok()) state.SkipWithError(summary.problems.front().c_str());
  }
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["quiet_frames_allocating"] = static_cast<double>(quietAllocating);
  state.counters["allocs_per_quiet_frame"] = static_cast<double>(quietAllocations) / static_cast<double>(quietFrames);
  state.counters["allocs_per_busy_frame"] = static_cast<double>(busyAllocations) / static_cast<double>(busyFrames);
}
}  // namespace

BENCHMARK_CAPTURE(SimRun, single, false)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SimRun, online, true)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SimQuietFrames, single, false)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(SimQuietFrames, online, true)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
