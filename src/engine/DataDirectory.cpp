#include "engine/DataDirectory.h"

#include <cstdlib>

#include "platform/Log.h"

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

std::string DataDirectory::Resolve(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  // A relative XDG_DATA_HOME is invalid and must be ignored, not taken relative to the cwd.
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/chapak";
  std::string home = Env("HOME");
  if (!home.empty()) return home + "/.local/share/chapak";
  Log::Error("Neither XDG_DATA_HOME nor HOME is set; keeping game data in ./chapak-data. "
             "Pass --data-dir DIR to choose where it goes.");
  return "chapak-data";
}

std::string DataDirectory::PrefsPath(const std::string& dir) { return dir + "/prefs.sqlite3"; }
