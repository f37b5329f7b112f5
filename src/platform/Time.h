#pragma once
// The frame's time values, as the engine's frame step sets them. Game time is scaled by
// TimeScale() and stands still while the application is suspended; real time does not.
#include <cstdint>

class Time {
public:
  static float DeltaTime();          // game seconds of this frame
  static float UnscaledDeltaTime();  // real seconds of this frame
  static double GameTime();          // game seconds since the engine started
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::uint64_t FrameCount();
};
