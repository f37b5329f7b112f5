#include "report/ProgressLine.h"

#include <string>

#include <fmt/format.h>

namespace {
std::string Text(std::size_t done, std::size_t total, double elapsedSeconds) {
  std::string text = fmt::format("chapak report: {}/{} sessions, {:.1f} s", done, total, elapsedSeconds);
  if (done > 0 && done < total) {
    const double left = elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done);
    text += fmt::format(", about {:.0f} s left", left);
  }
  return text;
}
}  // namespace

ProgressLine::ProgressLine(std::ostream& out, bool terminal, std::size_t total)
    : out_(out), terminal_(terminal), total_(total), start_(std::chrono::steady_clock::now()) {}

void ProgressLine::Update(std::size_t done) {
  if (!terminal_) return;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // "\x1b[K" clears what a longer earlier line left behind.
  out_ << '\r' << Text(done, total_, elapsed) << "\x1b[K" << std::flush;
  written_ = true;
}

void ProgressLine::Finish() {
  if (written_) out_ << '\n' << std::flush;
  written_ = false;
}
