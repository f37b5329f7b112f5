// The data directory's lock on a hostile disk: whatever stands in the lock file's place that
// is not a plain file of the directory's own is refused, not followed, written through or
// waited on, and a read-only directory still keeps two games apart.
#include "engine/DataDirectoryClaim.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/FileContents.h"
#include "support/ScratchDir.h"
#include "support/SmallDisk.h"

namespace fs = std::filesystem;

TEST(DataDirectoryClaim, AnythingButAPlainFileInTheLocksPlaceIsRefusedAndNothingOutsideIsWritten) {
  const struct {
    const char* name;
    std::function<void(const fs::path& lock, const fs::path& victim)> put;
    const char* says;
  } cases[] = {
      {"a link to nowhere", [](auto& lock, auto&) { fs::create_symlink("/nonexistent/dir/x", lock); },
       "is a symbolic link, which is never followed"},
      {"a link to a file outside", [](auto& lock, auto&) { fs::create_symlink("../victim", lock); },
       "is a symbolic link, which is never followed"},
      {"a hard link to a file outside", [](auto& lock, auto& victim) { fs::create_hard_link(victim, lock); },
       "has other names (hard links)"},
      {"a FIFO without a reader", [](auto& lock, auto&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); },
       "is not a regular file"},
      {"a directory", [](auto& lock, auto&) { fs::create_directory(lock); }, "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    const fs::path data = scratch.path / "data";
    const fs::path victim = scratch.path / "victim";
    fs::create_directory(data);
    std::ofstream(victim) << "the victim's own words\n";
    c.put(data / "chapak.lock", victim);

    std::string problem;
    EXPECT_EQ(DataDirectoryClaim::Take(data.string(), problem), nullptr);
    EXPECT_NE(problem.find("lock '" + DataDirectoryClaim::LockPath(data.string()) + "' " + c.says), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("A game does not run on a data directory it cannot lock"), std::string::npos) << problem;
    EXPECT_EQ(Contents(victim), "the victim's own words\n");
  }
}

TEST(DataDirectoryClaim, AReadOnlyDirectoryIsLockedWithOrWithoutALockFile) {
  for (const bool ranBefore : {false, true}) {
    SCOPED_TRACE(ranBefore ? "a lock file left by an earlier game" : "no lock file");
    SmallDisk disk(64 * 1024);
    if (!disk.Mounted()) {
      GTEST_SKIP() << "no read-only disk can be mounted here";
    }
    const std::string data = disk.Dir().string();
    std::string problem;
    if (ranBefore) {
      ASSERT_TRUE(DataDirectoryClaim::Take(data, problem)) << problem;  // leaves its lock file
    }
    disk.MakeReadOnly();

    const auto first = DataDirectoryClaim::Take(data, problem);
    ASSERT_TRUE(first) << problem;
    EXPECT_EQ(DataDirectoryClaim::Take(data, problem), nullptr);
    EXPECT_NE(problem.find("is in use by another game"), std::string::npos) << problem;
  }
}
