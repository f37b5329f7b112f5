#include "report/SessionPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "report/StopSignals.h"

namespace {
// In the child, between vfork and exec: only async-signal-safe calls, and nothing written but its
// own stack and errno (the memory is the report's; the thread that started it waits meanwhile).
// `report` is the parent's pid.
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

// Starts one job: its pid once its program has been loaded, or 0 with `failure` filled. vfork
// copies nothing of the report (whose reader threads keep writing its memory) and returns when the
// child has started its program or given up.
pid_t Start(const SessionPool::Job& job, const sigset_t& childMask, std::string& failure) {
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
  const pid_t pid = ::vfork();
  if (pid == 0) BecomeSession(argv.data(), job.logPath.c_str(), report, childMask, failurePipe[1]);
  const int forkErrno = errno;
  ::close(failurePipe[1]);
  // The child wrote its errno before it exited; a child that started its program wrote nothing.
  int error = 0;
  const bool failed = pid > 0 && ::read(failurePipe[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error);
  ::close(failurePipe[0]);
  if (pid < 0 || failed) {
    if (failed) ::waitpid(pid, nullptr, 0);
    failure = fmt::format("cannot start '{}': {}", job.argv[0], std::strerror(failed ? error : forkErrno));
    return 0;
  }
  return pid;
}

void Record(int status, SessionPool::Outcome& outcome) {
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
}

// What the pool's threads share: the next job, the children running, whether a stop came.
class Slots {
public:
  Slots(const std::vector<SessionPool::Job>& jobs, const sigset_t& childMask,
        const std::function<void(std::size_t, const SessionPool::Outcome&)>& ended, int doneFd)
      : jobs_(jobs), childMask_(childMask), ended_(ended), doneFd_(doneFd), outcomes_(jobs.size()) {}

  // One slot: a job at a time, each child waited for by the thread that started it (the one its
  // PR_SET_PDEATHSIG watches), until the jobs run out or a stop comes.
  void Serve() {
    for (std::size_t job; (job = next_.fetch_add(1)) < jobs_.size();) {
      if (Stopping()) break;
      const pid_t pid = Start(jobs_[job], childMask_, outcomes_[job].failure);
      if (pid > 0 && !Wait(pid, outcomes_[job])) break;
      const std::lock_guard lock(mutex_);
      if (ended_) ended_(job, outcomes_[job]);
    }
    const std::uint64_t one = 1;
    (void)!::write(doneFd_, &one, sizeof one);
  }

  // Kills the children running, whole groups, and lets no slot start another.
  void Stop() {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const pid_t pid : running_) Kill(pid);
  }

  std::vector<SessionPool::Outcome> TakeOutcomes() { return std::move(outcomes_); }

private:
  static void Kill(pid_t pid) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
  }

  bool Stopping() {
    const std::lock_guard lock(mutex_);
    return stopping_;
  }

  // Waits for the child; false when a stop killed it.
  bool Wait(pid_t pid, SessionPool::Outcome& outcome) {
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) Kill(pid);
      running_.insert(pid);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    const std::lock_guard lock(mutex_);
    running_.erase(pid);
    if (stopping_) return false;
    Record(status, outcome);
    return true;
  }

  const std::vector<SessionPool::Job>& jobs_;
  const sigset_t& childMask_;
  const std::function<void(std::size_t, const SessionPool::Outcome&)>& ended_;
  const int doneFd_;
  std::vector<SessionPool::Outcome> outcomes_;
  std::atomic<std::size_t> next_{0};
  std::mutex mutex_;
  std::set<pid_t> running_;
  bool stopping_ = false;
};
}  // namespace

std::vector<SessionPool::Outcome> SessionPool::Run(const std::vector<Job>& jobs, int parallel, StopSignals& stop,
                                                   const std::function<void(std::size_t, const Outcome&)>& ended) {
  const int doneFd = ::eventfd(0, EFD_CLOEXEC);
  if (doneFd < 0) {
    std::vector<Outcome> outcomes(jobs.size());
    for (Outcome& outcome : outcomes) outcome.failure = fmt::format("cannot start sessions: {}", std::strerror(errno));
    return outcomes;
  }
  Slots slots(jobs, stop.ChildMask(), ended, doneFd);
  std::vector<std::thread> threads;
  const int count = std::min(std::max(parallel, 1), static_cast<int>(jobs.size()));
  try {
    for (int t = 0; t < count; ++t) threads.emplace_back([&slots] { slots.Serve(); });
  } catch (const std::system_error&) {
    // Fewer slots than asked (the system makes no more threads); with none, this thread is the one.
    if (threads.empty()) slots.Serve();
  }
  // The signals reach this thread alone (the slots' threads hold them back, as they were made).
  std::uint64_t slotsDone = 0;
  while (slotsDone < threads.size()) {
    if (stop.Received()) {
      slots.Stop();
      break;
    }
    pollfd done{doneFd, POLLIN, 0};
    if (::ppoll(&done, 1, nullptr, &stop.WaitMask()) <= 0) continue;
    std::uint64_t more = 0;
    if (::read(doneFd, &more, sizeof more) == static_cast<ssize_t>(sizeof more)) slotsDone += more;
  }
  for (std::thread& thread : threads) thread.join();
  ::close(doneFd);
  return slots.TakeOutcomes();
}
