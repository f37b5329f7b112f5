// TuningValues: one row per remote key, and every place that lists keys agrees with it: the
// registered defaults, ByteBrew's getters, the game's reads without a config, the fuzz
// dictionary and README's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/SplashScene.h"
#include "engine/Engine.h"
#include "platform/Object.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/remote/SetFirebaseDefaults.h"
#include "sdk/remote/TuningValues.h"
#include "support/FileContents.h"

namespace {

const std::filesystem::path kRepository = std::filesystem::path(CHAPAK_ASSETS_DIR).parent_path();

const char* ServiceName(TuningService service) { return service == TuningService::Firebase ? "Firebase" : "ByteBrew"; }
const char* TypeName(TuningType type) {
  switch (type) {
    case TuningType::Bool: return "bool";
    case TuningType::Int32: return "int32";
    case TuningType::Text: break;
  }
  return "text";
}

// README's row of a key, as the table says it.
std::string ReadmeRow(const TuningValue& v) {
  std::string defaultValue = fmt::format("`{}`", v.defaultValue);
  if (v.hubSwitch || v.hubNumber) defaultValue += " on a first run, then the hub's switch";
  if (v.reviewSetting) defaultValue += " (the splash scene's review setting)";
  const std::string key = std::string(v.key).find('`') == std::string::npos ? fmt::format("`{}`", v.key)
                                                                            : fmt::format("`` {} ``", v.key);
  return fmt::format("| {} | {} | {} | {} | {} | {} | {} |", key, ServiceName(v.service),
                     v.reader == TuningReader::Sdk ? "SDK" : "game", TypeName(v.type), defaultValue,
                     TuningValues::Range(v), v.meaning);
}

}  // namespace

TEST(TuningValuesTest, EachKeyIsOnceAndItsDefaultReadsAsItsType) {
  std::set<std::string> keys;
  for (const TuningValue& v : TuningValues::kAll) {
    SCOPED_TRACE(v.key);
    EXPECT_TRUE(keys.insert(v.key).second) << "a key listed twice";
    EXPECT_NE(std::string(v.meaning), "");
    const std::string text = v.defaultValue;
    if (v.type == TuningType::Bool) {
      EXPECT_TRUE(text == "true" || text == "false") << text;
    }
    if (v.type == TuningType::Int32) {
      EXPECT_EQ(std::to_string(TuningValues::IntDefault(v.key)), text);
      EXPECT_GE(TuningValues::IntDefault(v.key), v.minimum);
    }
    EXPECT_TRUE(!v.hubSwitch || v.type == TuningType::Bool) << "a switch of the hub is a bool";
    EXPECT_TRUE(!v.hubNumber || v.type == TuningType::Int32) << "a number of the hub is an int32";
  }
}

// What a tool outside a run registers is the table, in its order (the service's log and traces
// show the order); the review setting's default is what the splash scene gives.
TEST(TuningValuesTest, TheRegisteredFirebaseDefaultsAreTheTablesRowsInOrder) {
  RemoteDefaults registered = FirebaseManager::SdkDefaults(nullptr, SplashScene::kInAppReview);
  SetFirebaseDefaults::AddGameDefaults(registered);
  std::vector<const TuningValue*> firebase;
  for (const TuningValue& v : TuningValues::kAll)
    if (v.service == TuningService::Firebase) firebase.push_back(&v);
  ASSERT_EQ(registered.Entries().size(), firebase.size());
  for (std::size_t i = 0; i < firebase.size(); ++i) {
    EXPECT_EQ(registered.Entries()[i].first, firebase[i]->key);
    EXPECT_EQ(registered.Entries()[i].second, TuningValues::Typed(*firebase[i])) << firebase[i]->key;
  }
}

// Without a config in the run, a value reads as its key's default; with one whose values have
// not come, the getter's fallback is the same default.
TEST(TuningValuesTest, ByteBrewsIntegerKeysFallBackToTheTablesDefault) {
  Engine engine;
  for (const TuningValue& v : ByteBrewRemoteConfig::RemoteKeys)
    if (v.type == TuningType::Int32) {
      EXPECT_EQ(ByteBrewRemoteConfig::Value(v.key), TuningValues::IntDefault(v.key));
    }

  Object* object = Object::Create("Remote");
  auto* config = object->AddComponent<ByteBrewRemoteConfig>();
  for (const TuningValue& v : ByteBrewRemoteConfig::RemoteKeys) {
    if (v.type != TuningType::Int32) continue;
    SCOPED_TRACE(v.key);
    EXPECT_EQ(ByteBrewRemoteConfig::Value(v.key), TuningValues::IntDefault(v.key));
    config->Text(v.key) = "-4";
    EXPECT_EQ(ByteBrewRemoteConfig::Value(v.key), v.minimum == 0 ? 0 : -4) << "a count is never below 0";
  }
  EXPECT_EQ(config->GetHintDefaultCount(), 0);
  config->HintRewardedCount = "8";
  EXPECT_EQ(ByteBrewRemoteConfig::Value("HintRewardedCount"), 8) << "the getter reads the field of its key";
}

TEST(TuningValuesTest, EveryKeyIsInTheRemoteConfigFuzzDictionary) {
  const std::string dictionary = Contents(kRepository / "fuzz" / "remote_config.dict");
  ASSERT_FALSE(dictionary.empty());
  for (const TuningValue& v : TuningValues::kAll) {
    std::string quoted;
    for (char c : std::string("\"") + v.key + "\"") quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    EXPECT_NE(dictionary.find("\"" + quoted + "\"\n"), std::string::npos) << v.key << " is not in the dictionary";
  }
}

TEST(TuningValuesTest, ReadmesTableIsTheTable) {
  const std::string readme = Contents(kRepository / "README.md");
  std::string expected;
  for (const TuningValue& v : TuningValues::kAll) expected += ReadmeRow(v) + "\n";
  EXPECT_NE(readme.find(expected), std::string::npos) << "README's table of remote keys should read:\n" << expected;
}
