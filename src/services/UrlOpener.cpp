#include "services/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/UrlGate.h"

bool UrlOpener::Open(const std::string& url) {
  if (!UrlGate::IsOpenable(url)) {
    Log::Error("UrlOpener: refused to open \"" + Log::Shorten(url) + "\": only http, https and market addresses are opened");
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
