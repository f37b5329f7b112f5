#include "report/SessionPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <fmt/format.h>

extern char** environ;

namespace {
// Starts one job; its pid, or 0 with `failure` filled.
pid_t Start(const SessionPool::Job& job, std::string& failure) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, job.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& arg : job.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    failure = fmt::format("cannot start '{}': {}", job.argv[0], std::strerror(error));
    return 0;
  }
  return pid;
}
}  // namespace

std::vector<SessionPool::Outcome> SessionPool::Run(const std::vector<Job>& jobs, int parallel,
                                                   const std::function<void(std::size_t)>& done) {
  std::vector<Outcome> outcomes(jobs.size());
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  std::size_t finished = 0;
  while (finished < jobs.size()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(parallel, 1)) {
      const std::size_t index = next++;
      const pid_t pid = Start(jobs[index], outcomes[index].failure);
      if (pid > 0) {
        running[pid] = index;
        continue;
      }
      ++finished;
      if (done) done(finished);
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no children left: the outcomes not filled in stay failures
    }
    auto it = running.find(pid);
    if (it == running.end()) continue;
    Outcome& outcome = outcomes[it->second];
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    running.erase(it);
    ++finished;
    if (done) done(finished);
  }
  return outcomes;
}
