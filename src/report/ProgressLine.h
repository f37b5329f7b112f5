#pragma once
// ProgressLine: one line on the terminal, rewritten as sessions finish: how many are done, the
// time so far and an estimate of the time left. It writes nothing unless it was told the stream
// is a terminal, so logs and pipes stay clean. SessionPool's caller updates it.
#include <chrono>
#include <ostream>

class ProgressLine {
public:
  ProgressLine(std::ostream& out, bool terminal, std::size_t total);

  void Update(std::size_t done);
  // Ends the line, so what is printed next starts on its own.
  void Finish();

private:
  std::ostream& out_;
  bool terminal_;
  std::size_t total_;
  std::chrono::steady_clock::time_point start_;
  bool written_ = false;
};
