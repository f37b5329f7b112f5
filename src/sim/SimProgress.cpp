#include "sim/SimProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

namespace {
// Cursor to the start of the line; erase from the cursor to the end of the line.
constexpr const char* kLineStart = "\r";
constexpr const char* kEraseToEnd = "\x1b[K";
// Terminals that do not say their width.
constexpr int kDefaultColumns = 80;

std::string Duration(double seconds) {
  const long long s = static_cast<long long>(seconds + 0.5);
  if (s < 60) return fmt::format("{}s", s);
  if (s < 3600) return fmt::format("{}m{:02}s", s / 60, s % 60);
  return fmt::format("{}h{:02}m", s / 3600, s % 3600 / 60);
}
}  // namespace

SimProgress::SimProgress(int fd, int matches)
    : fd_(fd), matches_(matches), start_(std::chrono::steady_clock::now()) {}

double SimProgress::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SimProgress::Update(const SimSummary& soFar, double gameSeconds) {
  const double now = WallSeconds();
  if (drawn_ && now - drawnAt_ < kRedrawSeconds) return;
  Put(kLineStart + Line(soFar, matches_, gameSeconds, now, TerminalColumns(fd_)) + kEraseToEnd);
  drawn_ = true;
  drawnAt_ = now;
}

void SimProgress::Clear() {
  if (!drawn_) return;
  Put(std::string(kLineStart) + kEraseToEnd);
  drawn_ = false;
}

std::string SimProgress::Line(const SimSummary& soFar, int matches, double gameSeconds, double wallSeconds,
                              int columns) {
  std::string line = fmt::format("{}/{} matches", soFar.matches, matches);
  if (soFar.matches > 0 && wallSeconds > 0) {
    const double left = wallSeconds / soFar.matches * (matches - soFar.matches);
    line += fmt::format(", {} left", Duration(left));
  }
  line += fmt::format(" | {} won, {} failed | game time {}", soFar.wins, soFar.failures, Duration(gameSeconds));
  if (wallSeconds > 0) line += fmt::format(" at {:.0f}x", gameSeconds / wallSeconds);
  // The last column stays free: some terminals wrap as soon as it is written.
  const std::size_t fits = static_cast<std::size_t>((columns > 0 ? columns : kDefaultColumns) - 1);
  if (line.size() > fits) line.resize(fits);
  return line;
}

int SimProgress::TerminalColumns(int fd) {
  if (!::isatty(fd)) return 0;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kDefaultColumns;
  return size.ws_col;
}

// A line the terminal does not take is lost, and the next redraw replaces it anyway.
void SimProgress::Put(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}
