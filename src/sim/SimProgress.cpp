/*
 * Builds the progress text of a run and redraws it at a limited rate. Update measures the wall
 * time since construction and passes the full text to TerminalLine, which cuts it to the
 * terminal's width; Line makes the same text for times and a width given by the caller.
 */
#include "sim/SimProgress.h"

#include <fmt/format.h>

namespace {
std::string Duration(double seconds) {
  // Rounds before the unit is chosen, so 59.6 becomes "1m00s" and not "60s"; 3725 gives "1h02m".
  const long long s = static_cast<long long>(seconds + 0.5);
  if (s < 60) return fmt::format("{}s", s);
  if (s < 3600) return fmt::format("{}m{:02}s", s / 60, s % 60);
  return fmt::format("{}h{:02}m", s / 3600, s % 3600 / 60);
}
}  // namespace

SimProgress::SimProgress(int fd, int matches)
    : line_(fd), matches_(matches), start_(std::chrono::steady_clock::now()) {}

double SimProgress::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SimProgress::Update(const SimSummary& soFar, double gameSeconds) {
  const double now = WallSeconds();
  // After a Clear the line is no longer drawn, so the next frame restores it without waiting for
  // the interval.
  if (line_.Drawn() && now - drawnAt_ < kRedrawSeconds) return;
  line_.Draw(Text(soFar, matches_, gameSeconds, now));
  drawnAt_ = now;
}

void SimProgress::Clear() { line_.Clear(); }

std::string SimProgress::Line(const SimSummary& soFar, int matches, double gameSeconds, double wallSeconds,
                              int columns) {
  return TerminalLine::Fit(Text(soFar, matches, gameSeconds, wallSeconds), columns);
}

std::string SimProgress::Text(const SimSummary& soFar, int matches, double gameSeconds, double wallSeconds) {
  std::string line = fmt::format("{}/{} matches", soFar.matches, matches);
  if (soFar.matches > 0 && wallSeconds > 0) {
    // Assumes the remaining matches take the average so far: 4 of 10 in 20 s gives 20 / 4 * 6 = 30
    // s. The guard avoids a division by zero.
    const double left = wallSeconds / soFar.matches * (matches - soFar.matches);
    line += fmt::format(", {} left", Duration(left));
  }
  line += fmt::format(" | {} won, {} failed | game time {}", soFar.wins, soFar.failures, Duration(gameSeconds));
  if (wallSeconds > 0) line += fmt::format(" at {:.0f}x", gameSeconds / wallSeconds);
  return line;
}
