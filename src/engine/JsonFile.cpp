#include "engine/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/Log.h"

namespace {
// Closes a descriptor when leaving scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The deepest nesting of arrays and objects in `text`, counted without parsing; stops counting
// once `limit` is passed.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}
}  // namespace

std::optional<std::string> JsonFile::ReadText(const std::string& path, std::size_t maxBytes, std::string& problem) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    problem = fmt::format("cannot be read ({})", std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "is not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    problem = fmt::format("is larger than the {} a file of its kind may hold", SizeText(maxBytes));
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = fmt::format("cannot be read ({})", std::strerror(errno));
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same cap.
    if (text.size() > maxBytes) {
      problem = fmt::format("is larger than the {} a file of its kind may hold", SizeText(maxBytes));
      return std::nullopt;
    }
  }
  return text;
}

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, std::string& problem) {
  if (NestingDepth(text, MaxDepth) > MaxDepth) {
    problem = fmt::format("nests arrays and objects deeper than {} levels", MaxDepth);
    return std::nullopt;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    problem = text.empty() ? "is not valid JSON (it is empty)" : "is not valid JSON";
    return std::nullopt;
  }
  return parsed;
}

std::optional<nlohmann::json> JsonFile::Read(const std::string& path, std::size_t maxBytes, std::string& problem) {
  std::optional<std::string> text = ReadText(path, maxBytes, problem);
  if (!text) return std::nullopt;
  return Parse(*text, problem);
}

std::string JsonFile::Shown(const nlohmann::json& value) {
  if (value.is_array()) return fmt::format("an array of {}", value.size());
  if (value.is_object()) return fmt::format("an object of {} keys", value.size());
  return Log::Shorten(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string JsonFile::SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}
