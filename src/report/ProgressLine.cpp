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

ProgressLine::ProgressLine(int fd, std::size_t total) : total_(total), start_(std::chrono::steady_clock::now()) {
  if (fd >= 0) line_.emplace(fd);
}

void ProgressLine::Update(std::size_t done) {
  if (!line_) return;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  line_->Draw(Text(done, total_, elapsed));
}

void ProgressLine::Finish() {
  if (line_) line_->Finish();
}
