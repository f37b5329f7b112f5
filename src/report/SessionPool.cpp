#include "report/SessionPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "report/StopSignals.h"

namespace {
struct Child {
  std::size_t job = 0;
  int pidfd = -1;        // -1: the kernel has no pidfd_open, the wait polls instead
  int failurePipe = -1;  // holds the errno of a child that could not start its program
};

// How often a wait without pidfds looks for children that ended.
constexpr int kPollMilliseconds = 100;

int PidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// In the child, between fork and exec: only async-signal-safe calls. `report` is the parent's pid.
[[noreturn]] void BecomeSession(char* const* argv, const char* logPath, pid_t report, const sigset_t& mask,
                                int failurePipe) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != report) ::_exit(127);  // the report died before the line above
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open(logPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
      ::dup2(out, STDERR_FILENO) < 0) {
    const int error = errno;
    (void)!::write(failurePipe, &error, sizeof error);
    ::_exit(127);
  }
  if (in > STDERR_FILENO) ::close(in);
  if (out > STDERR_FILENO) ::close(out);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::execv(argv[0], argv);
  const int error = errno;
  (void)!::write(failurePipe, &error, sizeof error);
  ::_exit(127);
}

// Starts one job without waiting for its program to load: its pid, with the read end of the pipe
// that will hold the errno of a failed start; or 0 with `failure` filled.
pid_t Start(const SessionPool::Job& job, const sigset_t& childMask, int& failureRead, std::string& failure) {
  std::error_code made;
  if (!job.folder.empty() && !std::filesystem::create_directory(job.folder, made) && made) {
    failure = fmt::format("cannot make '{}': {}", job.folder, made.message());
    return 0;
  }
  std::vector<char*> argv;
  for (const std::string& arg : job.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int failurePipe[2];
  if (::pipe2(failurePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    failure = fmt::format("cannot start '{}': {}", job.argv[0], std::strerror(errno));
    return 0;
  }
  const pid_t report = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) BecomeSession(argv.data(), job.logPath.c_str(), report, childMask, failurePipe[1]);
  ::close(failurePipe[1]);
  if (pid < 0) {
    failure = fmt::format("cannot start '{}': {}", job.argv[0], std::strerror(errno));
    ::close(failurePipe[0]);
    return 0;
  }
  ::setpgid(pid, pid);  // also here, so the group exists whichever of the two runs first
  failureRead = failurePipe[0];
  return pid;
}

void Close(Child& child) {
  if (child.pidfd >= 0) ::close(child.pidfd);
  if (child.failurePipe >= 0) ::close(child.failurePipe);
}

// The outcome of a child that ended with `status`. Its end of the pipe closed when its program
// started or when it exited, so what the pipe holds now is all it will ever hold.
void Record(const Child& child, int status, const std::string& program, SessionPool::Outcome& outcome) {
  int error = 0;
  if (::read(child.failurePipe, &error, sizeof error) == static_cast<ssize_t>(sizeof error)) {
    outcome.failure = fmt::format("cannot start '{}': {}", program, std::strerror(error));
    return;
  }
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
}

void KillAll(std::map<pid_t, Child>& running) {
  for (const auto& [pid, child] : running) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
  }
  for (auto& [pid, child] : running) {
    ::waitpid(pid, nullptr, 0);
    Close(child);
  }
  running.clear();
}

// Waits until a child may have ended or a stop signal came.
void Wait(const std::map<pid_t, Child>& running, const StopSignals& stop) {
  std::vector<pollfd> fds;
  bool polling = false;
  for (const auto& [pid, child] : running) {
    if (child.pidfd >= 0) fds.push_back({child.pidfd, POLLIN, 0});
    else polling = true;
  }
  const timespec interval{0, kPollMilliseconds * 1'000'000L};
  ::ppoll(fds.data(), fds.size(), polling ? &interval : nullptr, &stop.WaitMask());
}
}  // namespace

std::vector<SessionPool::Outcome> SessionPool::Run(const std::vector<Job>& jobs, int parallel, StopSignals& stop,
                                                   const std::function<void(std::size_t, const Outcome&)>& ended) {
  std::vector<Outcome> outcomes(jobs.size());
  std::map<pid_t, Child> running;
  std::size_t next = 0;
  std::size_t finished = 0;
  const auto end = [&](std::size_t job) {
    ++finished;
    if (ended) ended(job, outcomes[job]);
  };
  while (finished < jobs.size()) {
    if (stop.Received()) {
      KillAll(running);
      break;
    }
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(parallel, 1)) {
      const std::size_t index = next++;
      int failurePipe = -1;
      const pid_t pid = Start(jobs[index], stop.ChildMask(), failurePipe, outcomes[index].failure);
      if (pid > 0) running[pid] = {index, PidFd(pid), failurePipe};
      else end(index);
    }
    if (running.empty()) continue;
    Wait(running, stop);
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      if (::waitpid(it->first, &status, WNOHANG) != it->first) {
        ++it;
        continue;
      }
      const Child child = it->second;
      Record(child, status, jobs[child.job].argv[0], outcomes[child.job]);
      Close(it->second);
      it = running.erase(it);
      end(child.job);
    }
  }
  return outcomes;
}
