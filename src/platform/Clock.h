#pragma once
// UTC and local wall clocks. The headless engine advances them with simulated time, so rules
// built on wall-clock time behave the same at any speed; the window front end may follow the
// real clock instead.
#include <cstdint>
#include <string>

// A point in time as milliseconds since 1970-01-01T00:00:00Z.
struct DateTime {
  std::int64_t ms = 0;
  double Seconds() const { return static_cast<double>(ms) / 1000.0; }
  DateTime AddSeconds(double s) const { return {ms + static_cast<std::int64_t>(s * 1000.0)}; }
  double SecondsSince(DateTime earlier) const { return static_cast<double>(ms - earlier.ms) / 1000.0; }
  // "2026-12-23T10:00:00Z"-style text (local times carry no zone letter).
  std::string ToIso(bool utc = true) const;
  auto operator<=>(const DateTime&) const = default;
};

class Clock {
public:
  // Starts at `startUtc`, local time `localOffsetMinutes` ahead of UTC.
  explicit Clock(DateTime startUtc = DateTime{1798761600000LL}, int localOffsetMinutes = 0);

  DateTime UtcNow() const;
  DateTime LocalNow() const;
  // Seconds of the wall clock since the engine started.
  double SecondsSinceStart() const { return elapsed_; }

  void Advance(double seconds) { elapsed_ += seconds; }

  static DateTime Utc();    // the current engine's clock
  static DateTime Local();

private:
  DateTime start_;
  int localOffsetMinutes_;
  double elapsed_ = 0;
};
