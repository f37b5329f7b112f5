#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "platform/Trace.h"

namespace {
void Print(LogLevel level, const std::string& text) {
  if (Log::CurrentTarget().quiet) return;
  if (level == LogLevel::Error)
    std::fprintf(stderr, "error: %s\n", text.c_str());
  else
    std::fprintf(stdout, "%s\n", text.c_str());
}

// The length of the well-formed UTF-8 sequence that starts `text`, with its code point in `cp`;
// 0 when the first byte starts none (a stray continuation byte, an overlong or cut sequence).
std::size_t DecodeUtf8(std::string_view text, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead < 0x80) return cp = lead, 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F, low = lead == 0xE0 ? 0xA0 : 0x80,
                                             high = lead == 0xED ? 0x9F : 0xBF;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07, low = lead == 0xF0 ? 0x90 : 0x80,
                                             high = lead == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  return length;
}

// Characters that show nothing yet change what a terminal or an editor shows: the C1 controls
// (8-bit forms of ESC sequences, NEL), the bidirectional embeddings, overrides and isolates and
// the marks that steer them, and the Unicode line and paragraph separators.
bool IsHiddenControl(char32_t cp) {
  return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F || cp == 0x2028 ||
         cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// How the C0 control or DEL `c` is written: "\n", "\r", "\t" or "\x1b".
std::string EscapedC0(unsigned char c) {
  if (c == '\n') return "\\n";
  if (c == '\r') return "\\r";
  if (c == '\t') return "\\t";
  return fmt::format("\\x{:02x}", c);
}

// `text` with the hidden controls written as \u009b; with `plainText`, also the C0 controls
// and DEL, and as "\x9b" every byte that starts no UTF-8 character. Without it `text` is JSON,
// whose writer escaped those already, and which reads \u009b back as the character it was.
std::string Escape(std::string_view text, bool plainText) {
  const auto printableAscii = [](char c) { return c >= 0x20 && c < 0x7f; };
  if (std::all_of(text.begin(), text.end(), printableAscii)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text.substr(i), cp);
    if (length == 0) {
      if (plainText) out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[i]));
      else out.push_back(text[i]);
      ++i;
      continue;
    }
    if (plainText && (cp < 0x20 || cp == 0x7F)) out += EscapedC0(static_cast<unsigned char>(cp));
    else if (IsHiddenControl(cp)) out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
    else out.append(text.substr(i, length));
    i += length;
  }
  return out;
}
}  // namespace

void Log::Debug(const std::string& text) { Write(LogLevel::Debug, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& raw) {
  const std::string text = Escaped(raw);
  Trace::Write("log", {{"level", level == LogLevel::Error ? "error" : "debug"}, {"text", text}});
  if (const Sink& sink = CurrentTarget().sink) sink(level, text);
}

Log::Target& Log::CurrentTarget() {
  // Lines said while no run is current: the process's own.
  static Target outsideRuns{Print};
  return Engine::HasCurrent() ? Engine::Current().Platform().log : outsideRuns;
}

std::string Log::Escaped(std::string_view text) { return Escape(text, true); }

std::string Log::EscapedJson(std::string_view json) { return Escape(json, false); }

std::string Log::Shorten(std::string_view text, std::size_t chars) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == chars) break;
  }
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "…";
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentTarget().sink, std::move(sink)); }

void Log::SetQuiet(bool quiet) { CurrentTarget().quiet = quiet; }

LogCapture::LogCapture()
    : target_(&Log::CurrentTarget()),
      previous_(std::exchange(target_->sink,
                              [this](LogLevel level, const std::string& text) { lines.push_back({level, text}); })) {}

LogCapture::~LogCapture() { target_->sink = std::move(previous_); }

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
