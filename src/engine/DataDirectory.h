#pragma once
// DataDirectory: where the game keeps its files. The program's start-up calls it with the
// value of --data-dir (empty when not given) before opening the preference store.
#include <string>

class DataDirectory {
public:
  // An explicit directory wins; else $XDG_DATA_HOME/chapak (when set to an absolute path);
  // else $HOME/.local/share/chapak; else ./chapak-data, with an error-log line.
  static std::string Resolve(const std::string& overrideDir);
  // The preference database inside `dir`.
  static std::string PrefsPath(const std::string& dir);
};
