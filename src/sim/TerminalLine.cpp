#include "sim/TerminalLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace {
// Cursor to the start of the line; erase from the cursor to the end of the line.
constexpr const char* kLineStart = "\r";
constexpr const char* kEraseToEnd = "\x1b[K";
// Terminals that do not say their width.
constexpr int kDefaultColumns = 80;
}  // namespace

void TerminalLine::Draw(const std::string& text) {
  Put(kLineStart + Fit(text, Columns(fd_)) + kEraseToEnd);
  drawn_ = true;
}

void TerminalLine::Clear() {
  if (!drawn_) return;
  Put(std::string(kLineStart) + kEraseToEnd);
  drawn_ = false;
}

void TerminalLine::Finish() {
  if (!drawn_) return;
  Put("\n");
  drawn_ = false;
}

std::string TerminalLine::Fit(std::string text, int columns) {
  const std::size_t fits = static_cast<std::size_t>((columns > 0 ? columns : kDefaultColumns) - 1);
  if (text.size() > fits) text.resize(fits);
  return text;
}

int TerminalLine::Columns(int fd) {
  if (!::isatty(fd)) return 0;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kDefaultColumns;
  return size.ws_col;
}

// A line the terminal does not take is lost, and the next redraw replaces it anyway.
void TerminalLine::Put(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}
