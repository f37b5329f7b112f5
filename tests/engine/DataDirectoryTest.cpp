#include "engine/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the test's lifetime.
class ScopedEnv {
public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Case {
  const char* name;
  std::string overrideDir;
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  std::string expected;
};

class DataDirectoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(DataDirectoryTest, ResolvesByPrecedence) {
  const Case& c = GetParam();
  ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
  ScopedEnv home("HOME", c.home);
  EXPECT_EQ(DataDirectory::Resolve(c.overrideDir), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryTest,
    ::testing::Values(Case{"OverrideWins", "/data/here", "/xdg", "/home/p", "/data/here"},
                      Case{"XdgDataHome", "", "/xdg", "/home/p", "/xdg/chapak"},
                      Case{"EmptyXdgFallsToHome", "", "", "/home/p", "/home/p/.local/share/chapak"},
                      Case{"RelativeXdgIsIgnored", "", "rel/xdg", "/home/p", "/home/p/.local/share/chapak"},
                      Case{"UnsetXdg", "", std::nullopt, "/home/p", "/home/p/.local/share/chapak"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DataDirectory, PrefsPathIsInsideTheDirectory) {
  EXPECT_EQ(DataDirectory::PrefsPath("/data/here"), "/data/here/prefs.sqlite3");
}

}  // namespace
