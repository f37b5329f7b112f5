#pragma once
// SimProgress: the one line a simulator run keeps redrawn in place on a terminal while it goes:
// matches finished of those asked, time left, wins and failures, game time simulated and the
// speed against real time. `chapak sim` creates one when its standard error is a terminal and
// hands it to SimRunner, which updates it after every frame and clears it before it prints an
// error line and when the run ends. Its wall-clock readings go to the terminal only, never to the
// trace or the summary, so a seeded run repeats exactly with or without it.
#include <chrono>
#include <string>

#include "sim/SimSummary.h"
#include "sim/TerminalLine.h"

class SimProgress {
public:
  // Redraws at most this often (wall-clock seconds).
  static constexpr double kRedrawSeconds = 0.25;

  // Draws on the terminal open as `fd`, for a run of `matches` matches. The wall clock starts now.
  SimProgress(int fd, int matches);
  SimProgress(const SimProgress&) = delete;
  SimProgress& operator=(const SimProgress&) = delete;

  // After a frame: redraws the line when the last drawing is kRedrawSeconds old (or gone).
  void Update(const SimSummary& soFar, double gameSeconds);
  // Erases the line and leaves the cursor at its start; the next Update draws it again.
  void Clear();

  // The text of the line for a run of `matches` that has played `soFar` in `gameSeconds` of game
  // time and `wallSeconds` of real time, cut to fit `columns` without wrapping.
  static std::string Line(const SimSummary& soFar, int matches, double gameSeconds, double wallSeconds,
                          int columns);
private:
  // The line's whole text, before it is cut to a width.
  static std::string Text(const SimSummary& soFar, int matches, double gameSeconds, double wallSeconds);
  double WallSeconds() const;

  TerminalLine line_;
  int matches_;
  std::chrono::steady_clock::time_point start_;
  double drawnAt_ = 0;
};
