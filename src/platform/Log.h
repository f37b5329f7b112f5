#pragma once
// The platform's debug and error logs. Every line also goes to the trace as a `log` event
// when a trace is open. Sinks let the program print and tests capture. Each run has its own sink
// and quiet switch (the engine's), which start as those current when it was made; lines said
// while no run is current (the command line's, a set-up reading its files before its engine
// exists) use the process's. A line is always one line of plain text: control characters in it
// (from remote values, file names, ...) are written escaped before any sink or the trace sees
// it: C0 controls as "\n" or "\x1b", bytes that are no UTF-8 as "\x9b", and the characters that
// show nothing yet drive a terminal or reorder text (C1 controls, bidirectional overrides,
// isolates and marks, line separators) as "\u009b".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Error };

class Log {
public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Debug(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  // Where lines go, and whether the default sink prints.
  struct Target {
    Sink sink;  // default: debug to stdout, errors to stderr
    bool quiet = false;
  };
  // The current run's, or the process's while no run is current.
  static Target& CurrentTarget();

  // Replaces where the current target's lines go. Returns the old sink.
  static Sink SetSink(Sink sink);
  // Turns the current target's printing off (lines still reach the trace and any capture).
  static void SetQuiet(bool quiet);

  // `text` as a message quotes a value from outside: cut after `chars` characters (never inside
  // a UTF-8 sequence) with "…".
  static std::string Shorten(std::string_view text, std::size_t chars = 40);
  // `text` with every control character escaped, as Write prints it.
  static std::string Escaped(std::string_view text);
  // `json`, text a JSON writer made, with the characters that show nothing yet drive a terminal
  // written as "\u009b" too; a JSON reader reads it back unchanged.
  static std::string EscapedJson(std::string_view json);
};

// Collects every line written to the target current at its making while it lives; tests read
// `lines`.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line { LogLevel level; std::string text; };
  std::vector<Line> lines;

  std::vector<std::string> Errors() const;
  std::vector<std::string> Debugs() const;
  bool Contains(const std::string& fragment) const;

private:
  Log::Target* target_;
  Log::Sink previous_;
};
