#pragma once
// LaunchClock: how long ago the process was launched, for the start-up benchmarks. The launcher
// (tools/bench-window.sh) puts the monotonic clock's reading in nanoseconds into
// CHAPAK_LAUNCH_NS just before it starts the program, so the time counted runs from the launch,
// loading included, to the moment the program reports, and not through its exit.
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace LaunchClock {
inline void ReportFirstFrame() {
  const char* launched = std::getenv("CHAPAK_LAUNCH_NS");
  if (!launched) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec - std::atoll(launched);
  std::printf("first_frame_ms %.3f\n", static_cast<double>(ns) / 1e6);
  std::fflush(stdout);
}
}  // namespace LaunchClock
