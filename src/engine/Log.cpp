#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/Trace.h"

namespace {
bool g_quiet = false;

void Print(LogLevel level, const std::string& text) {
  if (g_quiet) return;
  if (level == LogLevel::Error)
    std::fprintf(stderr, "error: %s\n", text.c_str());
  else
    std::fprintf(stdout, "%s\n", text.c_str());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = Print;
  return sink;
}
}  // namespace

void Log::Debug(const std::string& text) { Write(LogLevel::Debug, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
  Trace::Write("log", {{"level", level == LogLevel::Error ? "error" : "debug"}, {"text", text}});
  if (CurrentSink()) CurrentSink()(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (auto& l : lines)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::Debugs() const {
  std::vector<std::string> out;
  for (auto& l : lines)
    if (l.level == LogLevel::Debug) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}
