#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "platform/Object.h"
#include "progression/levels/Environment_Info.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

json ReadShipped(const std::string& name) {
  std::ifstream in(fs::path(GameContent::DefaultDir) / name);
  return json::parse(in);
}

TEST(GameContent, ShippedAssetsLoadAndCoverEveryTableTheyUse) {
  std::string error;
  auto content = GameContent::Load(GameContent::DefaultDir, error);
  ASSERT_TRUE(content) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_GE(content->Levels.size(), 20u);
  EXPECT_GE(content->Characters.size(), 8u);
  EXPECT_GE(content->MaleNames.size(), 10u);
  EXPECT_GE(content->FemaleNames.size(), 10u);

  const auto& table = content->FindEnvironment(content->LevelEnvironment);
  int previousRounds = 0;
  for (const Level_Asset& level : content->Levels) {
    EXPECT_GE(level.PlayerCount, 3);
    EXPECT_LE(level.PlayerCount, 6);
    EXPECT_TRUE(table.HasLayout(level.PlayerCount));
    EXPECT_GE(level.MachliCount, previousRounds) << "round limits never drop";
    previousRounds = level.MachliCount;
  }
  EXPECT_GT(content->Levels.back().MachliCount, content->Levels.front().MachliCount);
  EXPECT_TRUE(content->FindEnvironment(content->MultiplayerEnvironment).HasLayout(5));
  EXPECT_EQ(content->Characters.front().Price, 0);
}

TEST(GameContent, BuiltAssetsSeatATableRoundTheEnvironment) {
  Engine engine;
  std::string error;
  auto content = GameContent::Load(GameContent::DefaultDir, error);
  ASSERT_TRUE(content) << error;
  GameSetting gs;
  Level_Container_Asset levels = content->MakeLevelContainer(&gs);
  Character_Container_Asset characters = content->MakeCharacterContainer(&gs);
  ASSERT_EQ(characters._CharactersPrefab.size(), content->Characters.size());
  EXPECT_EQ(characters.ById(2)._OriginalName, content->Characters[1].Name);
  ASSERT_EQ(characters.ById(2)._Stage_1_Voices.size(), content->Characters[1].Voices.Stage1.size());
  EXPECT_GE(characters.ById(2)._Stage_1_Voices.size(), 30u) << "every reachable count is voiced";
  EXPECT_TRUE(fs::exists(characters.ById(2)._Stage_1_Voices[0]->path));
  EXPECT_NE(characters.ById(2)._Stage_1_Voices[0]->path, characters.ById(3)._Stage_1_Voices[0]->path)
      << "each character has a voice of its own";

  Object* env = Instantiate(levels.MultiplayerEnvirnment);
  auto* info = env->GetComponent<Environment_Info>();
  ASSERT_TRUE(info);
  const auto& seats = info->Seats(5);
  ASSERT_EQ(seats.size(), 5u);
  for (Object* seat : seats) {
    // Every seat looks towards the middle of the table.
    Vec3 toCentre = (Vec3::Zero() - seat->Position()).Normalized();
    EXPECT_GT(Vec3::Dot(seat->Forward(), toCentre), 0.99f) << seat->Name();
  }
  Sound_Asset sounds = content->MakeSoundAsset();
  ASSERT_TRUE(sounds.ButtonSound && sounds._HintSound && sounds._WinSound && sounds._LoseSound);
  EXPECT_GT(sounds._WinSound->duration, 0);
}

struct BrokenCase {
  const char* label;
  const char* file;
  std::function<void(json&)> breakIt;
  const char* field;  // must appear in the error, after the file
};

class GameContentBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(GameContentBroken, ErrorNamesTheFileAndTheField) {
  const BrokenCase& c = GetParam();
  const ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::copy(GameContent::DefaultDir, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  json data = ReadShipped(c.file);
  c.breakIt(data);
  std::ofstream(dir / c.file) << data.dump(2);
  std::string error;
  auto content = GameContent::Load(dir.string(), error);
  EXPECT_FALSE(content);
  const std::string prefix = (dir / c.file).string() + ": ";
  EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
  EXPECT_NE(error.find(c.field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameContentBroken,
    testing::Values(
        BrokenCase{"missing_machli", "levels.json", [](json& j) { j["levels"][3].erase("MachliCount"); },
                   "levels[3].MachliCount is missing"},
        BrokenCase{"machli_text", "levels.json", [](json& j) { j["levels"][3]["MachliCount"] = "x"; },
                   "levels[3].MachliCount must be an integer from 1 to"},
        BrokenCase{"no_layout", "levels.json", [](json& j) { j["levels"][0]["PlayerCount"] = 7; },
                   "levels[0].PlayerCount"},
        BrokenCase{"duplicate_id", "characters.json", [](json& j) { j["characters"][3]["Id"] = 3; },
                   "characters[3].Id repeats Id 3"},
        BrokenCase{"negative_price", "characters.json", [](json& j) { j["characters"][2]["Price"] = -5; },
                   "characters[2].Price must be an integer >= 0, got -5"},
        BrokenCase{"bad_sex", "characters.json", [](json& j) { j["characters"][1]["Sex"] = "robot"; },
                   "characters[1].Sex must be \"male\" or \"female\""},
        BrokenCase{"few_names", "names.json", [](json& j) { j["_FemaleNames"].erase(0); j["_FemaleNames"].erase(0);
                     while (j["_FemaleNames"].size() > 9) j["_FemaleNames"].erase(0); },
                   "_FemaleNames must be an array of at least 10 entries"},
        BrokenCase{"seat_count", "environments.json",
                   [](json& j) { j["environments"][0]["Layouts"][1]["Seats"].erase(0); },
                   "environments[0].Layouts[1].Seats must hold 4 seats"},
        BrokenCase{"online_table", "environments.json",
                   [](json& j) { j["MultiplayerEnvironment"] = j["environments"][0]["Name"];
                     j["environments"][0]["Layouts"].erase(2); },
                   "MultiplayerEnvironment"},
        BrokenCase{"seat_vector", "environments.json",
                   [](json& j) { j["environments"][0]["Layouts"][0]["Seats"][2]["Rotation"] = json::array({0, "a", 0}); },
                   "environments[0].Layouts[0].Seats[2].Rotation[1] must be a number"},
        BrokenCase{"voice_duration", "voices/manifest.json",
                   [](json& j) { j["characters"]["2"]["pani"]["duration"] = 0; },
                   "characters.2.pani.duration must be a number > 0 and at most 30, got 0"},
        BrokenCase{"voice_file", "voices/manifest.json",
                   [](json& j) { j["characters"]["3"]["chapak_1"]["file"] = "voices/3/none.ogg"; },
                   "characters.3.chapak_1.file names \"voices/3/none.ogg\", which does not exist"},
        BrokenCase{"voice_duration_huge", "voices/manifest.json",
                   [](json& j) { j["characters"]["2"]["pani"]["duration"] = 1e9; },
                   "characters.2.pani.duration must be a number > 0 and at most 30, got 1000000000.0"},
        BrokenCase{"voice_file_directory", "voices/manifest.json",
                   [](json& j) { j["characters"]["3"]["chapak_1"]["file"] = "voices/3"; },
                   "characters.3.chapak_1.file names \"voices/3\", which is not a regular file"},
        BrokenCase{"voice_file_absolute", "voices/manifest.json",
                   [](json& j) { j["characters"]["3"]["chapak_1"]["file"] = "/etc/passwd"; },
                   "characters.3.chapak_1.file names \"/etc/passwd\", which is outside the content folder"},
        BrokenCase{"voice_file_climbs_out", "voices/manifest.json",
                   [](json& j) { j["characters"]["3"]["chapak_1"]["file"] = "../../../../../../../../etc/passwd"; },
                   "which is outside the content folder"},
        BrokenCase{"voice_file_name_too_long", "voices/manifest.json",
                   [](json& j) { j["characters"]["3"]["chapak_1"]["file"] = std::string(300, 'v') + ".ogg"; },
                   "characters.3.chapak_1.file names \"vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv…\", which"},
        BrokenCase{"machli_above_recorded_counts", "levels.json", [](json& j) { j["levels"][3]["MachliCount"] = 31; },
                   "levels[3].MachliCount must be an integer from 1 to 30, got 31 (30: the highest count "
                   "voices/manifest.json records for every character)"},
        BrokenCase{"players_above_characters", "levels.json", [](json& j) { j["levels"][0]["PlayerCount"] = 11; },
                   "levels[0].PlayerCount must be an integer from 2 to 10, got 11 (10: the characters "
                   "characters.json holds)"},
        // A count line gone from the manifest is the manifest's fault, not that of the levels
        // that count past it.
        BrokenCase{"count_line_gone", "voices/manifest.json", [](json& j) { j["characters"]["3"].erase("count_05"); },
                   "characters.3.count_05 is missing, but count_"},
        BrokenCase{"count_line_renamed", "voices/manifest.json",
                   [](json& j) {
                     j["characters"]["3"]["count_7x"] = j["characters"]["3"]["count_07"];
                     j["characters"]["3"].erase("count_07");
                   },
                   "characters.3.count_07 is missing, but count_"},
        BrokenCase{"sound_renamed", "voices/manifest.json",
                   [](json& j) {
                     j["sounds"]["ui_wix"] = j["sounds"]["ui_win"];
                     j["sounds"].erase("ui_win");
                   },
                   "sounds.ui_win is missing: sounds.json's sounds.Win.Clip names it"},
        BrokenCase{"clip_renamed", "sounds.json", [](json& j) { j["sounds"]["Win"]["Clip"] = "ui_wix"; },
                   "sounds.Win.Clip names \"ui_wix\", which voices/manifest.json does not list (it lists \"ui_win\""},
        BrokenCase{"long_text_is_cut", "characters.json",
                   [](json& j) { j["characters"][1]["Price"] = std::string(5000, 'p'); },
                   "characters[1].Price must be an integer >= 0, got \"ppppppppppppppppppppppppppppppppppppppp…"},
        BrokenCase{"voice_missing", "voices/manifest.json", [](json& j) { j["characters"].erase("4"); },
                   "characters.4 is missing"},
        BrokenCase{"sound_file", "voices/manifest.json", [](json& j) { j["sounds"].erase("ui_win"); },
                   "sounds.ui_win is missing"},
        BrokenCase{"missing_sound", "sounds.json", [](json& j) { j["sounds"].erase("Hint"); },
                   "sounds.Hint is missing"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

TEST(GameContent, UnreadableAndMalformedFilesAreNamed) {
  const ScratchDir scratch;
  const fs::path& dir = scratch.path;
  std::string error;
  EXPECT_FALSE(GameContent::Load(dir.string(), error));
  EXPECT_EQ(error, (dir / "environments.json").string() + ": cannot be read (No such file or directory)");
  std::ofstream(dir / "environments.json") << "{ not json";
  EXPECT_FALSE(GameContent::Load(dir.string(), error));
  EXPECT_EQ(error, (dir / "environments.json").string() + ": is not valid JSON");
}

// Files that would crash, hang or exhaust the loader are refused when read, with one line.
TEST(GameContent, HostileFilesAreRefusedWithOneLine) {
  struct Case {
    const char* label;
    std::function<void(const fs::path&)> make;  // makes levels.json
    const char* says;
  };
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const Case cases[] = {
      {"deep", [&](const fs::path& p) { std::ofstream(p) << R"({"levels": [{"PlayerCount": )" << deep << "}]}"; },
       "levels.json: nests arrays and objects deeper than 64 levels"},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "levels.json: is not a regular file"},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, "levels.json: is not a regular file"},
      {"devzero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "levels.json: is not a regular file"},
      {"huge", [](const fs::path& p) { std::ofstream(p) << std::string(GameContent::MaxFileBytes + 1, ' '); },
       "levels.json: is larger than the 1 MiB a file of its kind may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ScratchDir scratch;
    const fs::path& dir = scratch.path;
    fs::copy(GameContent::DefaultDir, dir, fs::copy_options::recursive);
    fs::remove(dir / "levels.json");
    c.make(dir / "levels.json");
    std::string error;
    EXPECT_FALSE(GameContent::Load(dir.string(), error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_LT(error.size(), 200u) << error;
  }
}

}  // namespace

namespace {

// Sound files are resolved folder by folder, each folder once: links must still be followed
// wherever they sit, a link that stays inside the content folder loads, and one that leads out
// is refused, for a linked folder as for a linked file.
TEST(GameContent, LinksAmongTheVoiceFilesAreFollowedAndMayNotLeadOut) {
  struct Case {
    const char* label;
    std::function<void(const fs::path& content, const fs::path& outside)> make;
    const char* says;  // empty: loads
  };
  const std::vector<Case> cases = {
      {"folder linked inside",
       [](const fs::path& content, const fs::path&) {
         fs::rename(content / "voices/3", content / "kept3");
         fs::create_directory_symlink("../kept3", content / "voices/3");
       },
       ""},
      {"file linked inside",
       [](const fs::path& content, const fs::path&) {
         fs::rename(content / "voices/3/chapak_1.ogg", content / "chapak_1.ogg");
         fs::create_symlink("../../chapak_1.ogg", content / "voices/3/chapak_1.ogg");
       },
       ""},
      {"folder linked out",
       [](const fs::path& content, const fs::path& outside) {
         fs::rename(content / "voices/3", outside / "3");
         fs::create_directory_symlink(outside / "3", content / "voices/3");
       },
       "characters.3.count_01.file names \"voices/3/count_01.ogg\", which is outside the content folder"},
      {"file linked out",
       [](const fs::path& content, const fs::path& outside) {
         fs::rename(content / "voices/3/chapak_1.ogg", outside / "chapak_1.ogg");
         fs::create_symlink(outside / "chapak_1.ogg", content / "voices/3/chapak_1.ogg");
       },
       "characters.3.chapak_1.file names \"voices/3/chapak_1.ogg\", which is outside the content folder"},
      {"folder linked to a missing one",
       [](const fs::path& content, const fs::path&) {
         fs::remove_all(content / "voices/3");
         fs::create_directory_symlink("../nowhere", content / "voices/3");
       },
       "characters.3.count_01.file names \"voices/3/count_01.ogg\", which does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ScratchDir scratch;
    const fs::path content = scratch.path / "content";
    fs::create_directory(scratch.path / "outside");
    fs::copy(GameContent::DefaultDir, content, fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(content / "voices/3/chapak_1.ogg"));
    c.make(content, scratch.path / "outside");
    std::string error;
    const bool loaded = GameContent::Load(content.string(), error).has_value();
    if (*c.says == '\0') {
      EXPECT_TRUE(loaded) << error;
    } else {
      EXPECT_FALSE(loaded);
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

}  // namespace
