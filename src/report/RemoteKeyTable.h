#pragma once
// RemoteKeyTable: every remote key the SDK and the game read, with the type their readers take
// the remote text as and the value they read when no remote value sets the key, as the code
// registers and reads them from TuningValues: the SDK's Remote Config defaults
// (FirebaseManager::SdkDefaults, with the hub's switches as its first run sets them and the
// review setting the splash scene gives), the game's (SetFirebaseDefaults::AddGameDefaults) and
// the ByteBrew keys and fallbacks (ByteBrewRemoteConfig::RemoteKeys). `chapak report` checks the
// remote values it is given against it before any session runs, so a misspelt key or a value the
// game would only fall back from is refused instead of charted, and it knows a swept value that is
// a key's own default.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class RemoteKeyTable {
public:
  enum class Type { Bool, Int32, Int64, Number, Text };

  RemoteKeyTable();

  bool Knows(const std::string& key) const { return readers_.contains(key); }
  // Nothing when `value` (as a remote-values file or --sweep gives it) reads as the key's type
  // for every reader of the key; else what is wrong, in words ("is not a whole number").
  std::optional<std::string> CheckValue(const std::string& key, const nlohmann::json& value) const;
  // Why `key` is unknown, with the key of another case when there is one, else every key.
  std::string Unknown(const std::string& key) const;
  // What a run reads for the known `key` when no remote value sets it, as a remote text ("true",
  // "10"); nothing when its readers fall back to different values.
  std::optional<std::string> Default(const std::string& key) const;
  // Whether two remote texts of the known `key`, each of which passes CheckValue, read as the
  // same value for every reader of the key ("1" and "true" of a switch, "45" and "+45").
  bool Same(const std::string& key, const std::string& a, const std::string& b) const;

private:
  struct Reader {
    Type type;
    std::string fallback;  // the value it reads when no remote value is set, as a remote text
  };
  std::map<std::string, std::vector<Reader>> readers_;
};
