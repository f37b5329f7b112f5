#include "services/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace {
// The scheme of `url` in lower case, or "" when it has none.
std::string SchemeOf(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}
}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
  std::string scheme = SchemeOf(url);
  bool controlFree = true;
  for (unsigned char c : url) controlFree = controlFree && c >= 0x20 && c != 0x7f;
  return controlFree && (scheme == "http" || scheme == "https" || scheme == "market");
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    Log::Error("UrlOpener: refused to open \"" + url + "\": only http, https and market addresses are opened");
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    Log::Error(std::string("UrlOpener: could not start the opener: ") + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    // The middle child only forks the opener and leaves, so the opener is never our zombie.
    if (fork() == 0) {
      int devNull = open("/dev/null", O_RDWR);
      if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
      }
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp("xdg-open", argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  Log::Debug("UrlOpener: opening " + url);
  return true;
}
