#include "platform/Trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/Engine.h"
#include "platform/Log.h"

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
  Close();
  // Only a regular file takes the trace: it is never opened through a link, and a FIFO in its
  // place does not hold the open up.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  std::string why = fd < 0 ? std::strerror(errno) : std::string();
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) why = "it is not a regular file";
  if (why.empty()) file_ = ::fdopen(fd, "w");
  if (!file_) {
    if (fd >= 0) ::close(fd);
    Log::Error("Cannot write the trace to '" + path + "': " + (why.empty() ? std::strerror(errno) : why) +
               ". Name a regular file in a folder that exists and is writable.");
    return false;
  }
  path_ = path;
  return true;
}

void Trace::Close() {
  if (!file_) return;
  std::FILE* file = file_;
  file_ = nullptr;
  const bool flushed = std::fflush(file) == 0;
  const int flushError = errno;
  if (std::fclose(file) != 0 || !flushed) Fail(std::strerror(flushed ? errno : flushError));
}

void Trace::Fail(const std::string& what) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (failed_) failed_("the trace '" + path_ + "' could not be written: " + what);
}

void Trace::Emit(const std::string& kind, Fields fields) {
  if (!Active()) return;
  Fields line;
  if (Engine::HasCurrent()) {
    Engine& engine = Engine::Current();
    line["t"] = engine.GetTime().time;
    line["utc"] = engine.Clocks().SecondsSinceStart();
  } else {
    line["t"] = 0.0;
    line["utc"] = 0.0;
  }
  line["kind"] = kind;
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  if (listener_) listener_(line);
  if (file_) {
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail(std::strerror(errno));
  }
}

void Trace::Write(const std::string& kind, Fields fields) {
  if (!Engine::HasCurrent()) return;
  Trace& trace = Engine::Current().Tracer();
  if (trace.Active()) trace.Emit(kind, std::move(fields));
}
