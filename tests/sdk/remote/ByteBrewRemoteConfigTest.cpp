// ByteBrewRemoteConfig: the parse rule and fallbacks of the integer getters, the key table, and
// the registration of `instance`.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

namespace {

// Gives each test an engine of its own, so a config left by one test is gone before the next
// begins.
class ByteBrewRemoteConfigTest : public ::testing::Test {
protected:
  Engine engine;

  // The name merely labels the object, which lets a test hold two configs at once.
  ByteBrewRemoteConfig* Create(const std::string& name = "Remote") {
    Object* object = Object::Create(name);
    Object::DontDestroyOnLoad(object);
    return object->AddComponent<ByteBrewRemoteConfig>();
  }
};

// An unset value is a debug line (every launch reads before ByteBrew's first report); a text
// that is not a number is an error line.
TEST_F(ByteBrewRemoteConfigTest, ParsesDecimal32BitTextOrFallsBackWithALine) {
  // `logs` says whether a line is due; whether it is a debug or an error line follows from `text`
  // being unset or set.
  struct Case {
    std::optional<std::string> text;
    int expected;
    bool logs;
  };
  // Blanks are dropped at the ends but not inside, so " 7 " is 7 while "7 7" falls back to 10.
  // Leading zeros stay decimal: "007" is 7. One sign is allowed and must touch a digit. 2147483647
  // is the largest value accepted, and one more falls back. The smallest is written as -2147483647
  // - 1 because 2147483648 does not fit an int literal.
  const Case cases[] = {
      {std::nullopt, 10, true},
      {"7", 7, false},
      {" 7 ", 7, false},
      {"\t7\n", 7, false},
      {"+7", 7, false},
      {"-3", -3, false},
      {"0", 0, false},
      {"007", 7, false},
      {"2147483647", 2147483647, false},
      {"-2147483648", -2147483647 - 1, false},
      {"abc", 10, true},
      {"", 10, true},
      {"  ", 10, true},
      {"7x", 10, true},
      {"7 7", 10, true},
      {"7.0", 10, true},
      {"0x10", 10, true},
      {"+", 10, true},
      {"-", 10, true},
      {"+-3", 10, true},
      {"--3", 10, true},
      {"+ 7", 10, true},
      {"2147483648", 10, true},
      {"-2147483649", 10, true},
      {"99999999999999999999x", 10, true},
  };
  ByteBrewRemoteConfig* remote = Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? "\"" + *c.text + "\"" : "unset");
    remote->AdDelay = c.text;
    // Made anew for each case, so the counts below cover a single read.
    LogCapture log;
    EXPECT_EQ(remote->GetAdDelay(), c.expected);
    // Picks the kind of line this case may produce; the check after it demands that the other kind
    // stays empty.
    const std::vector<std::string>& lines = c.text ? log.Errors() : log.Debugs();
    EXPECT_TRUE((c.text ? log.Debugs() : log.Errors()).empty());
    // An assertion rather than an expectation, because lines[0] is read next.
    ASSERT_EQ(lines.size(), c.logs ? 1u : 0u);
    if (c.logs) {
      const std::string line = lines[0];
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(line.rfind("ByteBrewRemoteConfig: \"AdDelayInterstitial\"", 0), 0u) << line;
      EXPECT_NE(line.find("using 10"), std::string::npos) << line;
      if (c.text) {
        // The message quotes the text as received, blanks included.
        EXPECT_NE(line.find("\"" + *c.text + "\""), std::string::npos) << line;
      }
    }
  }
}

// The three bad texts give errors in the order they were read: not a number, out of range, empty.
// A single blank counts as empty. The unset read goes to the debug lines, so it does not shift the
// error indexes.
TEST_F(ByteBrewRemoteConfigTest, ErrorSaysWhatWasWrong) {
  ByteBrewRemoteConfig* remote = Create();
  LogCapture log;
  remote->AdDelay = "abc";
  remote->GetAdDelay();
  remote->AdDelay = "2147483648";
  remote->GetAdDelay();
  remote->AdDelay = " ";
  remote->GetAdDelay();
  remote->AdDelay.reset();
  remote->GetAdDelay();
  ASSERT_EQ(log.Errors().size(), 3u);
  EXPECT_EQ(log.Errors()[0], "ByteBrewRemoteConfig: \"AdDelayInterstitial\" value \"abc\" is not a number; using 10");
  EXPECT_NE(log.Errors()[1].find("range"), std::string::npos) << log.Errors()[1];
  EXPECT_NE(log.Errors()[2].find("empty"), std::string::npos) << log.Errors()[2];
  ASSERT_EQ(log.Debugs().size(), 1u);
  EXPECT_EQ(log.Debugs()[0], "ByteBrewRemoteConfig: \"AdDelayInterstitial\" has no remote value yet; using 10");
}

TEST_F(ByteBrewRemoteConfigTest, EachGetterHasItsFieldKeyAndFallback) {
  // Member pointers let one loop drive all five getters. A getter wired to another key's field
  // would miss the 42 written below, and one with a wrong key would log the wrong name.
  struct Getter {
    const char* key;
    std::optional<std::string> ByteBrewRemoteConfig::*field;
    int (ByteBrewRemoteConfig::*get)() const;
    int fallback;
  };
  const Getter getters[] = {
      {"Mode", &ByteBrewRemoteConfig::Mode, &ByteBrewRemoteConfig::GetMode, 0},
      {"Tutorial", &ByteBrewRemoteConfig::Tutorial, &ByteBrewRemoteConfig::GetTutorial, 0},
      {"HintDefault", &ByteBrewRemoteConfig::HintDefaultCount, &ByteBrewRemoteConfig::GetHintDefaultCount, 5},
      {"HintRewardedCount", &ByteBrewRemoteConfig::HintRewardedCount, &ByteBrewRemoteConfig::GetHintRewardedCount, 3},
      {"AdDelayInterstitial", &ByteBrewRemoteConfig::AdDelay, &ByteBrewRemoteConfig::GetAdDelay, 10},
  };
  ByteBrewRemoteConfig* remote = Create();
  for (const Getter& g : getters) {
    SCOPED_TRACE(g.key);
    LogCapture log;
    EXPECT_EQ((remote->*g.get)(), g.fallback);  // unset
    EXPECT_EQ((remote->*g.get)(), g.fallback);  // and again: nothing is cached, it logs again
    remote->*g.field = "word";
    EXPECT_EQ((remote->*g.get)(), g.fallback);
    // Two debug lines from the unset reads and one error from "word". These must hold before the
    // lines are indexed below.
    ASSERT_EQ(log.Debugs().size(), 2u);
    ASSERT_EQ(log.Errors().size(), 1u);
    for (const std::string& line : {log.Debugs()[0], log.Debugs()[1], log.Errors()[0]})
      EXPECT_NE(line.find(std::string("\"") + g.key + "\""), std::string::npos) << line;

    // Two values in a row show that the getter reads the field afresh; the error count stays at
    // the one from "word".
    remote->*g.field = "42";
    EXPECT_EQ((remote->*g.get)(), 42);
    remote->*g.field = "43";
    EXPECT_EQ((remote->*g.get)(), 43);
    EXPECT_EQ(log.Errors().size(), 1u);
  }
}

TEST_F(ByteBrewRemoteConfigTest, KeyTableInFetchOrderWithDefaults) {
  // The right-hand sides are std::string, so the checks below compare text and not pointers.
  const std::pair<std::string, std::string> expected[] = {
      {"Mode", "0"},
      {"Tutorial", "0"},
      {"HintDefault", "5"},
      {"HintRewardedCount", "3"},
      {"AdDelayInterstitial", "10"},
      {"CrossPromoImage", ByteBrewRemoteConfig::BuiltInImageLink},
      {"CrossPromoGameLink", ByteBrewRemoteConfig::BuiltInStoreLink},
  };
  // Stops here on a differing size, since the loop indexes RemoteKeys by the length of the
  // expected list.
  ASSERT_EQ(ByteBrewRemoteConfig::RemoteKeys.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ByteBrewRemoteConfig::RemoteKeys[i].key, expected[i].first);
    EXPECT_EQ(ByteBrewRemoteConfig::RemoteKeys[i].defaultValue, expected[i].second);
  }
}

TEST_F(ByteBrewRemoteConfigTest, CrossPromotionAddressesStartBuiltIn) {
  ByteBrewRemoteConfig* remote = Create();
  EXPECT_EQ(remote->GetGameImageLink(), ByteBrewRemoteConfig::BuiltInImageLink);
  EXPECT_EQ(remote->GetGameImageClickLink(), ByteBrewRemoteConfig::BuiltInStoreLink);
  remote->_GameImageLink = "https://chapak.example/other.png";
  // An empty address comes back as it is: the built-in link is a starting value, not a fallback
  // for empty text.
  remote->_GameImageClickLink = "";
  EXPECT_EQ(remote->GetGameImageLink(), "https://chapak.example/other.png");
  EXPECT_EQ(remote->GetGameImageClickLink(), "");
}

TEST_F(ByteBrewRemoteConfigTest, LastCreatedIsTheInstanceUntilDestroyed) {
  EXPECT_EQ(ByteBrewRemoteConfig::instance(), nullptr);
  ByteBrewRemoteConfig* first = Create("First");
  EXPECT_EQ(ByteBrewRemoteConfig::instance(), first);
  ByteBrewRemoteConfig* second = Create("Second");
  EXPECT_EQ(ByteBrewRemoteConfig::instance(), second);

  // The first config is no longer the instance, so its going must leave the second registered.
  Object::Destroy(first->GetObject());
  EXPECT_EQ(ByteBrewRemoteConfig::instance(), second);
  // Takes effect within the call; no frame is stepped before the check.
  Object::Destroy(second->GetObject());
  EXPECT_EQ(ByteBrewRemoteConfig::instance(), nullptr);
}

TEST_F(ByteBrewRemoteConfigTest, InstanceIsClearedWhenTheEngineEnds) {
  {
    // Nested inside the fixture's engine. The config created next belongs to this one and goes
    // with it at the closing brace, which must clear the static pointer.
    Engine inner;
    Create();
    EXPECT_NE(ByteBrewRemoteConfig::instance(), nullptr);
  }
  EXPECT_EQ(ByteBrewRemoteConfig::instance(), nullptr);
}

}  // namespace
