#include "engine/DataDirectoryClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/DataDirectory.h"
#include "engine/SqlitePrefs.h"

namespace {
// The process id the lock file names, or "" when it names none.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  std::string holder(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
  return holder.find_first_not_of("0123456789") == std::string::npos ? holder : std::string();
}

void NameHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) return;
  // The lock still holds without the name; a second process then says only that it is held.
}
}  // namespace

std::string DataDirectoryClaim::LockPath(const std::string& dir) { return dir + "/chapak.lock"; }

std::unique_ptr<DataDirectoryClaim> DataDirectoryClaim::Take(const std::string& dir, std::string& problem) {
  if (std::optional<int> newer = SqlitePrefs::NewerVersionAt(DataDirectory::PrefsPath(dir))) {
    problem = fmt::format("the store in '{}' was written by a newer build of the game (store version {}; this build "
                          "reads version {}). It is left untouched: run the newer build, or pass another --data-dir.",
                          dir, *newer, SqlitePrefs::SchemaVersion);
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string path = LockPath(dir);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const bool writable = fd >= 0;
  if (!writable) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unique_ptr<DataDirectoryClaim>(new DataDirectoryClaim(-1));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const std::string holder = errno == EWOULDBLOCK ? HolderOf(fd) : std::string();
    ::close(fd);
    problem = fmt::format("the data directory '{}' is in use by another game ({}): one game runs on a data "
                          "directory at a time. Close it, or pass another --data-dir.",
                          dir, holder.empty() ? std::string("its process is not named") : "process " + holder);
    return nullptr;
  }
  if (writable) NameHolder(fd);
  return std::unique_ptr<DataDirectoryClaim>(new DataDirectoryClaim(fd));
}

DataDirectoryClaim::~DataDirectoryClaim() {
  if (fd_ >= 0) ::close(fd_);
}
