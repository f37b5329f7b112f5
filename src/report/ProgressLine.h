#pragma once
// ProgressLine: one line on the terminal, rewritten as sessions finish: how many are done, the
// time so far and an estimate of the time left. It writes nothing unless it is given a terminal,
// so logs and pipes stay clean. SessionPool's caller updates it.
#include <chrono>
#include <cstddef>
#include <optional>

#include "sim/TerminalLine.h"

class ProgressLine {
public:
  // Draws on the terminal open as `fd`, or nowhere when `fd` is -1.
  ProgressLine(int fd, std::size_t total);

  void Update(std::size_t done);
  // Leaves the last line standing, so what is printed next starts on its own.
  void Finish();

private:
  std::optional<TerminalLine> line_;
  std::size_t total_;
  std::chrono::steady_clock::time_point start_;
};
