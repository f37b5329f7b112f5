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

void Log::Write(LogLevel level, const std::string& raw) {
  const std::string text = Escaped(raw);
  Trace::Write("log", {{"level", level == LogLevel::Error ? "error" : "debug"}, {"text", text}});
  if (CurrentSink()) CurrentSink()(level, text);
}

std::string Log::Escaped(std::string_view text) {
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
  if (std::none_of(text.begin(), text.end(), isControl)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (!isControl(c)) {
      out.push_back(c);
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
        out += hex;
      }
    }
  }
  return out;
}

std::string Log::Shorten(std::string_view text, std::size_t chars) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == chars) break;
  }
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "…";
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
