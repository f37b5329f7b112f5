// The window's frame cost, in one run on one renderer: a frame of a running match (the bot
// playing, the world and the HUD drawn, presented) against the floor of any frame that covers
// the screen (a clear and one full-screen opaque quad, presented), goal at most 1.3 times, and
// against an empty frame (clear and present); and the text renders per frame, in the running
// match and in a steady state (the same match with game time standing still), goal 0 for the
// steady one. Frames are neither vsynced nor capped. The kinds of frame are timed in
// alternating blocks and each ratio is taken from the medians, so a busy machine slows all
// alike. Run under a display: tools/bench-window.sh.
// `--smoke` only plays into the match and draws a few of its frames, timing nothing: the test
// suite runs it so that the benchmark cannot stop reaching the match unnoticed.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/SavedMute.h"
#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "frontend/Painter.h"
#include "frontend/ScreenCapture.h"
#include "frontend/TextCache.h"
#include "platform/Log.h"
#include "sim/Bot.h"
#include "sim/BotStrategy.h"
#include "sim/WatchedClock.h"

namespace {
constexpr int kBlocks = 15;
constexpr int kBlockFrames = 40;
constexpr int kFrames = kBlocks * kBlockFrames;
constexpr float kFrameStep = 1.0f / 60.0f;
// Watched time the bot has to get from the launch to its first turn, several times what it takes.
constexpr double kMatchStartSeconds = 120;
constexpr int kSmokeMatchFrames = 30;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Seconds per frame of one block of `frame()`.
template <typename F>
double TimeBlock(F&& frame) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBlockFrames; ++i) frame();
  return Seconds(std::chrono::steady_clock::now() - start) / kBlockFrames;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The spread of a kind of frame's blocks: their lower and upper quartiles, in milliseconds.
std::string Quartiles(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  char text[64];
  std::snprintf(text, sizeof text, "%.3f..%.3f ms", v[v.size() / 4] * 1e3, v[v.size() * 3 / 4] * 1e3);
  return text;
}

// The ratio of the two kinds' block times paired as they ran, as its lower quartile, median and
// upper quartile: how far apart the medians' ratio could be on this machine.
std::string RatioSpread(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < a.size(); ++i) ratios.push_back(a[i] / b[i]);
  std::sort(ratios.begin(), ratios.end());
  char text[64];
  std::snprintf(text, sizeof text, "block by block %.2f / %.2f / %.2f", ratios[ratios.size() / 4],
                ratios[ratios.size() / 2], ratios[ratios.size() * 3 / 4]);
  return text;
}
}  // namespace

int main(int argc, char** argv) {
  const bool smoke = argc == 2 && std::strcmp(argv[1], "--smoke") == 0;
  if (argc > 1 && !smoke) {
    std::fprintf(stderr, "usage: WindowBench [--smoke]\n");
    return 2;
  }
  std::string why;
  if (!FrontEnd::DisplayAvailable(why)) {
    std::fprintf(stderr, "WindowBench: no display (%s)\n", why.c_str());
    return 1;
  }
  Log::SetQuiet(true);
  GameContent::ContentError error;
  auto content = GameContent::Load(GameContent::DefaultDir, error);
  if (!content) {
    std::fprintf(stderr, "WindowBench: %s\n", error.Text().c_str());
    return 1;
  }
  AppSetup::Options setupOptions;
  setupOptions.seed = 1;
  AppSetup setup(setupOptions, *content);
  Engine& engine = setup.GetEngine();
  FrontEnd::Options options = FrontEnd::Unpaced(kFrameStep);
  options.muteMemory = SavedMute();
  FrontEnd w(engine, options);
  if (!w.Ok()) {
    std::fprintf(stderr, "WindowBench: %s\n", w.Error().c_str());
    return 1;
  }
  std::string problem;
  Bot bot(*BotStrategy::Parse("perfect", problem), false, setupOptions.seed);
  engine.Tracer().SetListener([&bot](const Trace::Fields& line) { bot.Hear(line); });
  // The hook runs before each step, so the clock counts the frame stepped last.
  WatchedClock watched;
  const auto act = [&bot, &watched] {
    watched.Tick();
    bot.Act(watched.Seconds());
  };

  setup.LoadFirstScene();
  const int startFrames = static_cast<int>(kMatchStartSeconds / kFrameStep);
  for (int i = 0; i < startFrames && !ScreenCapture::WordButtonsShown(); ++i) w.Frame(act);
  if (!ScreenCapture::WordButtonsShown()) {
    engine.Tracer().SetListener(nullptr);
    std::fprintf(stderr, "WindowBench: the match did not start in %.0f s watched (%llu frames)\n",
                 watched.Seconds(), static_cast<unsigned long long>(w.Frames()));
    return 1;
  }
  if (smoke) {
    const auto started = w.Frames();
    for (int i = 0; i < kSmokeMatchFrames; ++i) w.Frame(act);
    engine.Tracer().SetListener(nullptr);
    std::printf("WindowBench: reached the match at frame %llu and drew %d of its frames (nothing timed)\n",
                static_cast<unsigned long long>(started), kSmokeMatchFrames);
    return 0;
  }

  SDL_Renderer* renderer = w.Renderer();
  const auto emptyFrame = [renderer] {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  const Vec2 output{static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
  Painter painter(renderer, output);
  const auto floorFrame = [renderer, &painter, output] {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1, 1);
    painter.Clear(Color{0, 0, 0, 1});
    painter.FillRect({0, 0, output.x, output.y}, Color{0.99f, 0.78f, 0.48f, 1});
    painter.Flush();
    SDL_RenderPresent(renderer);
  };
  std::vector<double> matchBlocks, floorBlocks, emptyBlocks;
  std::uint64_t matchRenders = 0;
  const Painter::Counts drawnBefore = w.Drawn();
  for (int b = 0; b < kBlocks; ++b) {
    const auto rendersBefore = w.Texts().Renders();
    matchBlocks.push_back(TimeBlock([&] { w.Frame(act); }));
    matchRenders += w.Texts().Renders() - rendersBefore;
    floorBlocks.push_back(TimeBlock(floorFrame));
    emptyBlocks.push_back(TimeBlock(emptyFrame));
  }
  const double match = Median(matchBlocks);
  const double floor = Median(floorBlocks);
  const double empty = Median(emptyBlocks);
  const Painter::Counts drawn = w.Drawn();

  // The same match with game time standing still: nothing changes, so nothing is rendered.
  w.SetWindowState(false, false);
  for (int i = 0; i < 10; ++i) w.Frame();
  const auto steadyBefore = w.Texts().Renders();
  for (int i = 0; i < kFrames; ++i) w.Frame();
  const auto steadyRenders = w.Texts().Renders() - steadyBefore;
  engine.Tracer().SetListener(nullptr);

  std::printf("match frame        %8.3f ms  (median of %d blocks of %d frames; quartiles %s)\n", match * 1e3, kBlocks,
              kBlockFrames, Quartiles(matchBlocks).c_str());
  std::printf("floor frame        %8.3f ms  (clear + one full-screen opaque quad, %dx%d; quartiles %s)\n", floor * 1e3,
              outputWidth, outputHeight, Quartiles(floorBlocks).c_str());
  std::printf("empty frame        %8.3f ms  (clear only, alternating with the others; quartiles %s)\n", empty * 1e3,
              Quartiles(emptyBlocks).c_str());
  std::printf("match vs floor     %8.2f  (goal <= 1.3; %s)\n", match / floor, RatioSpread(matchBlocks, floorBlocks).c_str());
  std::printf("match vs empty     %8.2f  (%s)\n", match / empty, RatioSpread(matchBlocks, emptyBlocks).c_str());
  const auto perFrame = [](double total) { return total / kFrames; };
  std::printf("match frame draws  %8.1f  clears, %.1f batches of shapes (%.0f triangles), %.1f pictures and texts a frame\n",
              perFrame(static_cast<double>(drawn.clears - drawnBefore.clears)),
              perFrame(static_cast<double>(drawn.shapeDraws - drawnBefore.shapeDraws)),
              perFrame(static_cast<double>(drawn.triangles - drawnBefore.triangles)),
              perFrame(static_cast<double>(drawn.textureDraws - drawnBefore.textureDraws)));
  std::printf("match frame pixels %8.2f  screens blended, %.2f opaque (shapes' and pictures' areas / %dx%d)\n",
              perFrame(drawn.blendedPixels - drawnBefore.blendedPixels) / (output.x * output.y),
              perFrame(drawn.opaquePixels - drawnBefore.opaquePixels) / (output.x * output.y), outputWidth,
              outputHeight);
  std::printf("text renders/frame %8.3f  in the running match (%llu in %d frames)\n",
              static_cast<double>(matchRenders) / kFrames, static_cast<unsigned long long>(matchRenders), kFrames);
  std::printf("text renders/frame %8.3f  steady state (goal 0)\n", static_cast<double>(steadyRenders) / kFrames);
  return 0;
}
