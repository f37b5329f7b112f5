#pragma once
// TerminalLine: one line kept redrawn in place on a terminal (a run's progress). Each Draw puts
// the cursor at the line's start, writes the text cut to the terminal's width (the last column
// stays free: some terminals wrap as soon as it is written) and erases what a longer earlier
// text left. SimProgress and the report's ProgressLine draw through it; they make one only when
// the stream is a terminal.
#include <string>

class TerminalLine {
public:
  // Draws on the terminal open as `fd`.
  explicit TerminalLine(int fd) : fd_(fd) {}

  void Draw(const std::string& text);
  // Erases the line and leaves the cursor at its start.
  void Clear();
  // Leaves the last text standing and moves to the next line, so what is printed next starts on
  // its own.
  void Finish();
  bool Drawn() const { return drawn_; }

  // `text` cut to fit `columns` (0: a terminal that does not say its width) without wrapping.
  static std::string Fit(std::string text, int columns);
  // The width of the terminal open as `fd`; 0 when `fd` is not a terminal.
  static int Columns(int fd);

private:
  void Put(const std::string& bytes) const;

  int fd_;
  bool drawn_ = false;
};
