// The contract every preference store keeps, run against each implementation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/MemoryPrefs.h"
#include "engine/SqlitePrefs.h"
#include "support/ScratchDir.h"

namespace {

struct MemoryStore {
  std::unique_ptr<Prefs> Make() { return std::make_unique<MemoryPrefs>(); }
};

struct SqliteStore {
  ScratchDir dir;
  std::unique_ptr<Prefs> Make() { return SqlitePrefs::Open((dir.path / "prefs.sqlite3").string()); }
};

template <typename Store>
class PrefsTest : public ::testing::Test {
protected:
  Store store;
  std::unique_ptr<Prefs> prefs = store.Make();
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
class StoreNames {
public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PrefsTest, Stores, StoreNames);

TYPED_TEST(PrefsTest, ValuesReadBackExactly) {
  Prefs& p = *this->prefs;
  for (int value : {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    p.SetInt("i", value);
    EXPECT_EQ(p.GetInt("i", 7), value);
  }
  for (float value : {0.1f, -3.5e-7f, 1e38f, std::numeric_limits<float>::denorm_min(),
                      std::numeric_limits<float>::infinity()}) {
    p.SetFloat("f", value);
    EXPECT_EQ(p.GetFloat("f", 7.0f), value);
  }
  p.SetFloat("f", -0.0f);
  EXPECT_EQ(p.GetFloat("f", 7.0f), 0.0f);
  p.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(p.GetFloat("f", 7.0f)));
  for (const std::string& value : {std::string(""), std::string("{\"level\":3}"), std::string("a\0b", 3),
                                   std::string("ключ ✓"), std::string(100000, 'x')}) {
    p.SetString("s", value);
    EXPECT_EQ(p.GetString("s", "fallback"), value);
  }
}

TYPED_TEST(PrefsTest, MissingKeyGivesTheFallback) {
  Prefs& p = *this->prefs;
  EXPECT_FALSE(p.HasKey("Level"));
  EXPECT_EQ(p.GetInt("Level", 3), 3);
  EXPECT_EQ(p.GetFloat("Level", 2.5f), 2.5f);
  EXPECT_EQ(p.GetString("Level", "none"), "none");
  EXPECT_EQ(p.GetInt("Level"), 0);
  EXPECT_EQ(p.GetString("Level"), "");
}

TYPED_TEST(PrefsTest, KeyHoldsOneValueOfOneType) {
  Prefs& p = *this->prefs;
  p.SetInt("k", 5);
  EXPECT_TRUE(p.HasKey("k"));
  EXPECT_EQ(p.GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(p.GetString("k", "x"), "x");

  p.SetString("k", "12");
  EXPECT_EQ(p.GetString("k", "x"), "12");
  EXPECT_EQ(p.GetInt("k", -1), -1);

  p.SetFloat("k", 1.5f);
  EXPECT_EQ(p.GetFloat("k", 0.0f), 1.5f);
  EXPECT_EQ(p.GetInt("k", -1), -1);
  EXPECT_EQ(p.GetString("k", "x"), "x");
}

TYPED_TEST(PrefsTest, KeysAreTakenLiterally) {
  Prefs& p = *this->prefs;
  const std::string keys[] = {"",      "key",  "Key", "key ", "a'; DROP TABLE prefs; --", "%", "_",
                              "ключ", std::string("k\0x", 3)};
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) p.SetInt(keys[i], i);
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) EXPECT_EQ(p.GetInt(keys[i], -1), i) << i;
  EXPECT_FALSE(p.HasKey("k"));
  EXPECT_FALSE(p.HasKey("KEY"));
}

TYPED_TEST(PrefsTest, DeleteKeyRemovesOnlyThatKey) {
  Prefs& p = *this->prefs;
  p.SetInt("Level", 4);
  p.SetString("LevelName", "four");
  p.DeleteKey("Level");
  p.DeleteKey("NeverSet");
  EXPECT_FALSE(p.HasKey("Level"));
  EXPECT_EQ(p.GetInt("Level", -1), -1);
  EXPECT_EQ(p.GetString("LevelName"), "four");
}

TYPED_TEST(PrefsTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
  Prefs& p = *this->prefs;
  p.SetInt("Level", 4);
  p.SetFloat("Volume", 0.5f);
  p.SetString("Name", "x");
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("Level"));
  EXPECT_FALSE(p.HasKey("Volume"));
  EXPECT_FALSE(p.HasKey("Name"));
  p.SetInt("Level", 1);
  EXPECT_EQ(p.GetInt("Level"), 1);
}

}  // namespace
