#include "content/GameContent.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonFile.h"
#include "match/MatchTemplates.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RoundTable.h"
#include "progression/levels/Environment_Info.h"

namespace {
using json = nlohmann::json;

constexpr int kMaxTableSize = 12;

// Reads the fields of one content file; the first problem found is kept and every later read
// fails at once, so a caller checks once per record.
class FileReader {
public:
  FileReader(std::string file, GameContent::ContentError& error) : file_(std::move(file)), error_(error) {}

  bool Ok() const { return !failed_; }

  // The parsed file, or nullopt with the error set.
  std::optional<json> Parse() {
    std::string problem;
    std::optional<json> root = JsonFile::Read(file_, GameContent::MaxFileBytes, problem);
    if (!root) return Fail("", problem), std::nullopt;
    if (!root->is_object()) return Fail("", "must hold a JSON object at the top"), std::nullopt;
    return root;
  }

  bool Fail(const std::string& field, const std::string& problem) { return FailIn(file_, field, problem); }
  // A problem of another file, found by a check across the two.
  bool FailIn(const std::string& file, const std::string& field, const std::string& problem) {
    if (!failed_) error_ = {file, field, problem};
    failed_ = true;
    return false;
  }

  const json* Member(const json& object, const std::string& path, const char* key, const std::string& expected) {
    if (failed_) return nullptr;
    auto it = object.find(key);
    if (it == object.end()) return Fail(path, "is missing (must be " + expected + ")"), nullptr;
    return &*it;
  }

  // `maxFrom`, when given, says which other file sets `max`; a value above it names that file.
  bool Int(const json& object, const std::string& path, const char* key, int min, int max, int& out,
           const std::string& maxFrom = "") {
    const std::string expected = IntRange(min, max);
    const json* v = Member(object, path, key, expected);
    if (!v) return false;
    if (!v->is_number_integer()) return Wrong(path, expected, *v);
    const auto value = v->get<std::int64_t>();
    if (value > max && !maxFrom.empty())
      return Fail(path, "must be " + expected + ", got " + JsonFile::Shown(*v) + " (" + std::to_string(max) + ": " +
                            maxFrom + ")");
    if (value < min || value > max) return Wrong(path, expected, *v);
    out = static_cast<int>(value);
    return true;
  }

  // A number in (0, max].
  // (The range is put in words only for a message: the manifest asks this hundreds of times.)
  bool Number(const json& value, const std::string& path, double max, double& out) {
    if (failed_) return false;
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0 ||
        value.get<double>() > max)
      return Wrong(path, NumberRange(max), value);
    out = value.get<double>();
    return true;
  }
  bool Number(const json& object, const std::string& path, const char* key, double max, double& out) {
    if (failed_) return false;
    auto it = object.find(key);
    if (it == object.end()) return Member(object, path, key, NumberRange(max)) != nullptr;
    return Number(*it, path, max, out);
  }
  static std::string NumberRange(double max) { return fmt::format("a number > 0 and at most {}", max); }

  bool Float(const json& value, const std::string& path, float& out) {
    if (failed_) return false;
    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
        std::fabs(value.get<double>()) > std::numeric_limits<float>::max())
      return Wrong(path, "a number", value);
    out = static_cast<float>(value.get<double>());
    return true;
  }

  bool Text(const json& value, const std::string& path, std::string& out) {
    if (failed_) return false;
    if (!value.is_string() || value.get<std::string>().empty()) return Wrong(path, "a non-empty string", value);
    out = value.get<std::string>();
    return true;
  }
  bool Text(const json& object, const std::string& path, const char* key, std::string& out) {
    const json* v = Member(object, path, key, "a non-empty string");
    return v && Text(*v, path, out);
  }

  bool Vector(const json& object, const std::string& path, const char* key, Vec3& out) {
    const char* expected = "an array of three numbers";
    const json* v = Member(object, path, key, expected);
    if (!v) return false;
    if (!v->is_array() || v->size() != 3) return Wrong(path, expected, *v);
    return Float((*v)[0], path + "[0]", out.x) && Float((*v)[1], path + "[1]", out.y) &&
           Float((*v)[2], path + "[2]", out.z);
  }

  const json* Array(const json& object, const std::string& path, const char* key, std::size_t minSize) {
    const std::string expected = "an array of at least " + std::to_string(minSize) + " entries";
    const json* v = Member(object, path, key, expected);
    if (!v) return nullptr;
    if (!v->is_array() || v->size() < minSize) return Wrong(path, expected, *v), nullptr;
    return v;
  }

  const json* Object(const json& object, const std::string& path, const char* key) {
    const json* v = Member(object, path, key, "an object");
    if (!v) return nullptr;
    if (!v->is_object()) return Wrong(path, "an object", *v), nullptr;
    return v;
  }

  bool Wrong(const std::string& path, const std::string& expected, const json& got) {
    return Fail(path, "must be " + expected + ", got " + JsonFile::Shown(got));
  }

private:
  static std::string IntRange(int min, int max) {
    if (max == std::numeric_limits<int>::max()) return "an integer >= " + std::to_string(min);
    return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  }

  std::string file_;
  GameContent::ContentError& error_;
  bool failed_ = false;
};

// The interface sounds: their keys in sounds.json, and where each goes.
constexpr std::pair<const char*, GameContent::Sound GameContent::*> kSounds[] = {
    {"Button", &GameContent::ButtonSound},   {"Hint", &GameContent::HintSound},
    {"Win", &GameContent::WinSound},         {"Lose", &GameContent::LoseSound},
    {"PlayerJoin", &GameContent::PlayerJoinSound}, {"OpponentJoin", &GameContent::OpponentJoinSound}};

std::string Index(const std::string& base, std::size_t i) { return base + "[" + std::to_string(i) + "]"; }
std::string Dot(const std::string& base, const char* key) { return base.empty() ? key : base + "." + key; }

bool ReadEnvironments(FileReader& r, const json& root, GameContent& c) {
  if (!r.Text(root, "LevelEnvironment", "LevelEnvironment", c.LevelEnvironment) ||
      !r.Text(root, "MultiplayerEnvironment", "MultiplayerEnvironment", c.MultiplayerEnvironment))
    return false;
  const json* list = r.Array(root, "environments", "environments", 1);
  if (!list) return false;
  std::set<std::string> names;
  for (std::size_t e = 0; e < list->size(); ++e) {
    const std::string at = Index("environments", e);
    const json& item = (*list)[e];
    if (!item.is_object()) return r.Wrong(at, "an object", item);
    GameContent::Environment env;
    if (!r.Text(item, Dot(at, "Name"), "Name", env.Name)) return false;
    if (!names.insert(env.Name).second) return r.Fail(Dot(at, "Name"), "\"" + env.Name + "\" is used twice");
    const json* layouts = r.Array(item, Dot(at, "Layouts"), "Layouts", 1);
    if (!layouts) return false;
    for (std::size_t l = 0; l < layouts->size(); ++l) {
      const std::string lat = Index(Dot(at, "Layouts"), l);
      const json& layout = (*layouts)[l];
      if (!layout.is_object()) return r.Wrong(lat, "an object", layout);
      int size = 0;
      if (!r.Int(layout, Dot(lat, "TableSize"), "TableSize", 2, kMaxTableSize, size)) return false;
      if (env.HasLayout(size))
        return r.Fail(Dot(lat, "TableSize"), "repeats table size " + std::to_string(size));
      const json* seats = r.Array(layout, Dot(lat, "Seats"), "Seats", 1);
      if (!seats) return false;
      if (static_cast<int>(seats->size()) != size)
        return r.Fail(Dot(lat, "Seats"), "must hold " + std::to_string(size) + " seats for a table of " +
                                             std::to_string(size) + ", got " + std::to_string(seats->size()));
      std::vector<GameContent::Seat>& out = env.Layouts[size];
      for (std::size_t s = 0; s < seats->size(); ++s) {
        const std::string sat = Index(Dot(lat, "Seats"), s);
        const json& seat = (*seats)[s];
        if (!seat.is_object()) return r.Wrong(sat, "an object", seat);
        GameContent::Seat placed;
        if (!r.Vector(seat, Dot(sat, "Position"), "Position", placed.Position) ||
            !r.Vector(seat, Dot(sat, "Rotation"), "Rotation", placed.Rotation))
          return false;
        out.push_back(placed);
      }
    }
    c.Environments.push_back(std::move(env));
  }
  if (!names.count(c.LevelEnvironment))
    return r.Fail("LevelEnvironment", "names no environment, got \"" + c.LevelEnvironment + "\"");
  if (!names.count(c.MultiplayerEnvironment))
    return r.Fail("MultiplayerEnvironment", "names no environment, got \"" + c.MultiplayerEnvironment + "\"");
  if (!c.FindEnvironment(c.MultiplayerEnvironment).HasLayout(GameContent::OnlineTableSize))
    return r.Fail("MultiplayerEnvironment", "\"" + c.MultiplayerEnvironment + "\" has no seat layout for a table of " +
                                                std::to_string(GameContent::OnlineTableSize) + " (the online match)");
  return true;
}

bool ReadCharacters(FileReader& r, const json& root, GameContent& c) {
  const json* list = r.Array(root, "characters", "characters", 1);
  if (!list) return false;
  std::map<int, std::size_t> seenIds;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = Index("characters", i);
    const json& item = (*list)[i];
    if (!item.is_object()) return r.Wrong(at, "an object", item);
    GameContent::Character ch;
    const std::string idPath = Dot(at, "Id");
    if (!r.Int(item, idPath, "Id", 1, std::numeric_limits<int>::max(), ch.Id)) return false;
    if (auto seen = seenIds.find(ch.Id); seen != seenIds.end())
      return r.Fail(idPath, "repeats Id " + std::to_string(ch.Id) + " of " + Index("characters", seen->second));
    seenIds.emplace(ch.Id, i);
    if (ch.Id != static_cast<int>(i) + 1)
      return r.Fail(idPath, "must be " + std::to_string(i + 1) + " (Ids run 1..N in file order), got " +
                                std::to_string(ch.Id));
    std::string sex;
    if (!r.Text(item, Dot(at, "Name"), "Name", ch.Name) || !r.Text(item, Dot(at, "Type"), "Type", ch.Type) ||
        !r.Int(item, Dot(at, "Price"), "Price", 0, std::numeric_limits<int>::max(), ch.Price) ||
        !r.Text(item, Dot(at, "Sex"), "Sex", sex) || !r.Text(item, Dot(at, "Pose"), "Pose", ch.Pose) ||
        !r.Text(item, Dot(at, "Voice"), "Voice", ch.Voice))
      return false;
    if (sex != "male" && sex != "female") return r.Fail(Dot(at, "Sex"), "must be \"male\" or \"female\", got \"" + sex + "\"");
    ch.Male = sex == "male";
    c.Characters.push_back(std::move(ch));
  }
  if (static_cast<int>(c.Characters.size()) < GameContent::OnlineTableSize)
    return r.Fail("characters", "must hold at least " + std::to_string(GameContent::OnlineTableSize) +
                                    " characters (the online table), got " + std::to_string(c.Characters.size()));

  return true;
}

// The content folder sound files must lie in, resolved once, and the folders of the files named
// under it, each resolved once too: a manifest of hundreds of files costs a handful of link
// look-ups, not several per file, and a plain name ("voices/3/count_01.ogg") is resolved on its
// text, component by component, without the path library's parsing.
class SoundFolder {
public:
  explicit SoundFolder(const std::string& dir) : dir_(dir) {}

  // Resolves `file` against the folder: it must be a regular file inside the folder once links
  // are followed. Sets `resolved`, or `problem` ("which does not exist", ...).
  bool Inside(const std::string& file, std::string& resolved, std::string& problem) {
    namespace fs = std::filesystem;
    if (!folder_) folder_ = fs::weakly_canonical(dir_, folderError_);
    std::error_code ec = folderError_;
    const fs::path& folder = *folder_;
    fs::file_status status;
    const bool plain = IsPlain(file);
    std::string path;
    if (!ec) path = plain ? Resolve(file, status, ec) : fs::weakly_canonical(folder / file, ec).native();
    if (ec) return problem = "which cannot be looked up (" + ec.message() + ")", false;
    if (status.type() == fs::file_type::none) status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return problem = "which does not exist", false;
    if (ec) return problem = "which cannot be looked up (" + ec.message() + ")", false;
    // A plain name is relative, and both paths are resolved: the text says whether one is in the other.
    if (plain ? !Within(folder.native(), path) : !WithinByParts(folder, path) || fs::path(file).is_absolute())
      return problem = "which is outside the content folder", false;
    if (status.type() != fs::file_type::regular) return problem = "which is not a regular file", false;
    resolved = dir_.empty() || dir_.back() == '/' ? dir_ + file : dir_ + '/' + file;
    return true;
  }

private:
  // Names joined by single slashes, none of them "." or "..": nothing for the path library to
  // normalise.
  static bool IsPlain(std::string_view file) {
    if (file.empty() || file.front() == '/' || file.back() == '/') return false;
    for (std::size_t at = 0; at <= file.size();) {
      const std::size_t end = std::min(file.find('/', at), file.size());
      const std::string_view name = file.substr(at, end - at);
      if (name.empty() || name == "." || name == "..") return false;
      at = end + 1;
    }
    return true;
  }

  // `path` is `folder` or below it; both are resolved (absolute, normalised).
  static bool Within(const std::string& folder, const std::string& path) {
    if (path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
  }
  static bool WithinByParts(const std::filesystem::path& folder, const std::filesystem::path& path) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
  }

  // weakly_canonical(folder / file) for a plain `file`: each folder on the way is resolved once;
  // a name that is not a link costs one look at it (for the file, that look is `status`; else it
  // is left none), and a link is followed by weakly_canonical.
  std::string Resolve(const std::string& file, std::filesystem::file_status& status, std::error_code& ec) {
    namespace fs = std::filesystem;
    std::string at = folder_->native();
    for (std::size_t start = 0;;) {
      const std::size_t slash = file.find('/', start);
      const bool last = slash == std::string::npos;
      const std::string prefix = file.substr(0, slash);
      if (!last)
        if (auto known = known_.find(prefix); known != known_.end()) {
          at = known->second;
          start = slash + 1;
          continue;
        }
      std::string candidate = at;
      if (candidate.back() != '/') candidate += '/';
      candidate.append(file, start, last ? std::string::npos : slash - start);
      const fs::file_status own = fs::symlink_status(candidate, ec);
      if (own.type() == fs::file_type::not_found) ec.clear();
      if (ec) return {};
      if (fs::is_symlink(own)) {
        candidate = fs::weakly_canonical(candidate, ec).native();
        if (ec) return {};
      } else if (last) {
        status = own;
      }
      if (last) return candidate;
      at = known_.emplace(prefix, std::move(candidate)).first->second;
      start = slash + 1;
    }
  }

  std::string dir_;
  std::optional<std::filesystem::path> folder_;
  std::error_code folderError_;
  // Folders resolved so far: as named under the folder ("voices/3"), and resolved.
  std::map<std::string, std::string> known_;
};

// One line of the voice manifest: {"file": <path under the content folder>, "duration": seconds}.
bool ReadManifestEntry(FileReader& r, const json& object, const std::string& path, const std::string& key,
                       SoundFolder& folder, GameContent::Sound& out) {
  const json* entry = r.Object(object, Dot(path, key.c_str()), key.c_str());
  std::string file;
  if (!entry || !r.Text(*entry, Dot(Dot(path, key.c_str()), "file"), "file", file) ||
      !r.Number(*entry, Dot(Dot(path, key.c_str()), "duration"), "duration", GameContent::MaxSoundSeconds,
                out.Duration))
    return false;
  const std::string at = Dot(Dot(path, key.c_str()), "file");
  std::string problem;
  if (!folder.Inside(file, out.File, problem)) return r.Fail(at, "names \"" + Log::Shorten(file) + "\", " + problem);
  return true;
}

// Lines "<prefix>1", "<prefix>2", ... (or zero-padded to `width`) for as long as they exist.
bool ReadNumberedLines(FileReader& r, const json& voices, const std::string& path, const std::string& prefix,
                       int width, SoundFolder& folder, const std::string& clipPrefix,
                       std::vector<GameContent::Sound>& out) {
  for (int k = 1;; ++k) {
    std::string number = std::to_string(k);
    if (static_cast<int>(number.size()) < width) number.insert(0, width - number.size(), '0');
    if (!voices.contains(prefix + number)) break;
    GameContent::Sound line;
    line.Clip = clipPrefix + std::to_string(k);
    if (!ReadManifestEntry(r, voices, path, prefix + number, folder, line)) return false;
    out.push_back(std::move(line));
  }
  std::string first = std::to_string(out.size() + 1);
  if (static_cast<int>(first.size()) < width) first.insert(0, width - first.size(), '0');
  const std::string missing = Dot(path, (prefix + first).c_str());
  if (out.empty()) return r.Fail(missing, "is missing");
  // The lines run on without a gap: a later number after a missing one is this file's mistake,
  // not a short count in the files that rely on it.
  for (const auto& [key, value] : voices.items()) {
    const std::string rest = key.substr(std::min(key.size(), prefix.size()));
    if (key.rfind(prefix, 0) == 0 && !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos &&
        rest.size() < 10 && std::stoi(rest) > static_cast<int>(out.size()))
      return r.Fail(missing, "is missing, but " + Log::Shorten(key) + " follows it");
  }
  return true;
}

// The manifest lists no sound of `clip`, the name sounds.json's `key` gives. When the manifest still
// lists a sound that no clip names, under the name of its own file (as tools/make-voices.sh
// writes it), the clip's name in sounds.json is what changed; otherwise the manifest lost it.
bool MissingSound(FileReader& r, const json& sounds, const GameContent& c, const char* key, const std::string& clip,
                  const std::string& dir) {
  for (const auto& [name, entry] : sounds.items()) {
    const bool named = std::any_of(std::begin(kSounds), std::end(kSounds),
                                   [&, &name = name](const auto& s) { return (c.*s.second).Clip == name; });
    const bool intact = entry.is_object() && entry.contains("file") && entry["file"].is_string() &&
                        std::filesystem::path(entry["file"].get<std::string>()).stem() == name;
    if (!named && intact)
      return r.FailIn((std::filesystem::path(dir) / "sounds.json").string(), Dot(Dot("sounds", key), "Clip"),
                      "names \"" + Log::Shorten(clip) + "\", which voices/manifest.json does not list (it lists \"" +
                          Log::Shorten(name) + "\", which no clip names)");
  }
  return r.Fail(Dot("sounds", clip.c_str()), std::string("is missing: sounds.json's sounds.") + key + ".Clip names it");
}

bool ReadVoices(FileReader& r, const json& root, GameContent& c, const std::string& dir) {
  SoundFolder folder(dir);
  const json* characters = r.Object(root, "characters", "characters");
  if (!characters) return false;
  for (GameContent::Character& ch : c.Characters) {
    const std::string id = std::to_string(ch.Id);
    const std::string at = Dot("characters", id.c_str());
    if (!characters->contains(id))
      return r.Fail(at, "is missing: characters.json has a character of Id " + id + ", whose voice is listed here");
    const json* voices = r.Object(*characters, at, id.c_str());
    if (!voices) return false;
    GameContent::VoiceLineSet& v = ch.Voices;
    v.Stage2.Clip = ch.Voice + "_pani_mai_gai";
    if (!ReadNumberedLines(r, *voices, at, "count_", 2, folder, ch.Voice + "_machli_", v.Stage1) ||
        !ReadManifestEntry(r, *voices, at, "pani", folder, v.Stage2) ||
        !ReadNumberedLines(r, *voices, at, "chapak_", 1, folder, ch.Voice + "_chapak_", v.Stage3) ||
        !ReadNumberedLines(r, *voices, at, "out_", 1, folder, ch.Voice + "_out_", v.Out))
      return false;
  }
  const json* sounds = r.Object(root, "sounds", "sounds");
  if (!sounds) return false;
  for (const auto& [key, member] : kSounds) {
    GameContent::Sound& sound = c.*member;
    if (!sounds->contains(sound.Clip)) return MissingSound(r, *sounds, c, key, sound.Clip, dir);
    if (!ReadManifestEntry(r, *sounds, "sounds", sound.Clip, folder, sound)) return false;
  }
  return true;
}

bool ReadNames(FileReader& r, const json& root, const char* key, std::vector<std::string>& out) {
  const json* list = r.Array(root, key, key, GameContent::MinNamesPerSex);
  if (!list) return false;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string name;
    if (!r.Text((*list)[i], Index(key, i), name)) return false;
    if (!seen.insert(name).second) return r.Fail(Index(key, i), "repeats the name \"" + name + "\"");
    out.push_back(std::move(name));
  }
  return true;
}

bool ReadSounds(FileReader& r, const json& root, GameContent& c) {
  const json* sounds = r.Object(root, "sounds", "sounds");
  if (!sounds) return false;
  for (const auto& [key, member] : kSounds) {
    const std::string at = Dot("sounds", key);
    const json* entry = r.Object(*sounds, at, key);
    if (!entry || !r.Text(*entry, Dot(at, "Clip"), "Clip", (c.*member).Clip)) return false;
  }
  return true;
}

bool ReadLevels(FileReader& r, const json& root, GameContent& c) {
  const json* progression = r.Object(root, "Default_Progression_Save_Data", "Default_Progression_Save_Data");
  if (!progression ||
      !r.Int(*progression, "Default_Progression_Save_Data.EnvironmentNumber", "EnvironmentNumber", 0,
             std::numeric_limits<int>::max(), c.DefaultProgression.EnvironmentNumber) ||
      !r.Int(*progression, "Default_Progression_Save_Data.Members", "Members", 0, std::numeric_limits<int>::max(),
             c.DefaultProgression.Members))
    return false;

  const json* list = r.Array(root, "levels", "levels", 1);
  if (!list) return false;
  const GameContent::Environment& table = c.FindEnvironment(c.LevelEnvironment);
  const int characters = static_cast<int>(c.Characters.size());
  int recordedCounts = std::numeric_limits<int>::max();
  for (const GameContent::Character& ch : c.Characters)
    recordedCounts = std::min(recordedCounts, static_cast<int>(ch.Voices.Stage1.size()));
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = Index("levels", i);
    const json& item = (*list)[i];
    if (!item.is_object()) return r.Wrong(at, "an object", item);
    Level_Asset level;
    if (!r.Int(item, Dot(at, "PlayerCount"), "PlayerCount", 2, characters, level.PlayerCount,
               "the characters characters.json holds") ||
        !r.Int(item, Dot(at, "MachliCount"), "MachliCount", 1, recordedCounts, level.MachliCount,
               "the highest count voices/manifest.json records for every character"))
      return false;
    if (!table.HasLayout(level.PlayerCount))
      return r.Fail(Dot(at, "PlayerCount"), "is " + std::to_string(level.PlayerCount) + " but environment \"" +
                                                table.Name + "\" has no seat layout for that table size");
    c.Levels.push_back(level);
  }
  return true;
}
}  // namespace

std::string GameContent::ContentError::Text() const {
  return field.empty() ? file + ": " + problem : file + ": " + field + " " + problem;
}

std::optional<GameContent> GameContent::Load(const std::string& dir, ContentError& error) {
  GameContent content;
  // Levels come last: they are checked against the characters, the voice lines and the seats.
  using Step = std::function<bool(FileReader&, const json&, GameContent&)>;
  const std::pair<const char*, Step> files[] = {
      {"environments.json", ReadEnvironments},
      {"characters.json", ReadCharacters},
      {"names.json",
       [](FileReader& r, const json& root, GameContent& c) {
         return ReadNames(r, root, "_MaleNames", c.MaleNames) && ReadNames(r, root, "_FemaleNames", c.FemaleNames);
       }},
      {"sounds.json", ReadSounds},
      {"voices/manifest.json",
       [&dir](FileReader& r, const json& root, GameContent& c) { return ReadVoices(r, root, c, dir); }},
      {"levels.json", ReadLevels},
  };
  for (const auto& [name, read] : files) {
    FileReader reader((std::filesystem::path(dir) / name).string(), error);
    std::optional<json> root = reader.Parse();
    if (!root || !read(reader, *root, content)) return std::nullopt;
  }
  return content;
}

std::optional<GameContent> GameContent::Load(const std::string& dir, std::string& error) {
  ContentError problem;
  std::optional<GameContent> content = Load(dir, problem);
  error = content ? std::string() : problem.Text();
  return content;
}

const GameContent::Environment& GameContent::FindEnvironment(const std::string& name) const {
  auto it = std::find_if(Environments.begin(), Environments.end(),
                         [&](const Environment& e) { return e.Name == name; });
  assert(it != Environments.end() && "no environment of that name");
  return *it;
}

std::shared_ptr<AudioClip> GameContent::MakeClip(const Sound& sound) {
  return AudioClip::Make(sound.Clip, sound.Duration, sound.File);
}

Sound_Asset GameContent::MakeSoundAsset() const {
  Sound_Asset sounds;
  sounds.ButtonSound = MakeClip(ButtonSound);
  sounds._HintSound = MakeClip(HintSound);
  sounds._WinSound = MakeClip(WinSound);
  sounds._LoseSound = MakeClip(LoseSound);
  return sounds;
}

Level_Container_Asset GameContent::MakeLevelContainer(GameSetting* gs) const {
  Level_Container_Asset container;
  container.LevelEnvironmentPrefab = EnvironmentTemplate(FindEnvironment(LevelEnvironment), gs);
  container.MultiplayerEnvirnment = EnvironmentTemplate(FindEnvironment(MultiplayerEnvironment), gs);
  container.Default_Progression_Save_Data = DefaultProgression;
  container.Levels = Levels;
  container._GameSetting = gs;
  return container;
}

Character_Container_Asset GameContent::MakeCharacterContainer(GameSetting* gs) const {
  Character_Container_Asset container;
  auto clips = [](const std::vector<Sound>& lines) {
    std::vector<Character_Asset::Clip> out;
    for (const Sound& line : lines) out.push_back(MakeClip(line));
    return out;
  };
  for (const Character& ch : Characters) {
    auto asset = std::make_unique<Character_Asset>();
    asset->Id = ch.Id;
    asset->Prefab = MatchTemplates::Seat(gs);
    asset->_Stage_1_Voices = clips(ch.Voices.Stage1);
    asset->_Stage_2_Voice = MakeClip(ch.Voices.Stage2);
    asset->_Stage_3_Voice = clips(ch.Voices.Stage3);
    asset->OutVoices = clips(ch.Voices.Out);
    asset->_Name = ch.Name;
    asset->_OriginalName = ch.Name;
    asset->_Male = ch.Male;
    asset->CharacterPoseSprite = ch.Pose;
    asset->Price = ch.Price;
    asset->Type = ch.Type;
    container._CharactersPrefab.push_back(std::move(asset));
  }
  container._MaleNames = MaleNames;
  container._FemaleNames = FemaleNames;
  return container;
}

Template GameContent::EnvironmentTemplate(const Environment& environment, GameSetting* gs) {
  return [environment, gs](Object* parent) {
    Object* root = Object::Create("Environment_" + environment.Name, parent);
    auto* info = root->AddComponent<Environment_Info>();
    info->_GameSetting = gs;
    root->AddComponent<RoundTable>();
    const int largest = environment.Layouts.empty() ? 0 : environment.Layouts.rbegin()->first;
    info->_Positions.resize(static_cast<std::size_t>(largest));
    for (const auto& [size, seats] : environment.Layouts) {
      Object* holder = Object::Create("Seats" + std::to_string(size), root);
      DataPosition& layout = info->_Positions[static_cast<std::size_t>(size - 1)];
      for (std::size_t k = 0; k < seats.size(); ++k) {
        Object* seat = Object::Create("Seat" + std::to_string(k), holder);
        seat->SetLocalPosition(seats[k].Position);
        seat->SetLocalEulerAngles(seats[k].Rotation);
        layout._positions.push_back(seat);
      }
    }
    return root;
  };
}
