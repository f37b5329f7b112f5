#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "services/EventLog.h"
#include "services/FirebaseStandIn.h"

namespace {
struct LimitCase {
  const char* name;
  std::string event;
  AnalyticsParameters parameters;
  const char* problem;  // empty: accepted
};

AnalyticsParameters ManyParameters(int n) {
  AnalyticsParameters out;
  for (int i = 0; i < n; ++i) out.push_back(AnalyticsParameter::Integer("p" + std::to_string(i), i));
  return out;
}

class AnalyticsLimitsTest : public ::testing::TestWithParam<LimitCase> {};
}  // namespace

TEST_P(AnalyticsLimitsTest, EventIsCheckedAtTheCall) {
  Engine engine;
  auto log = EventLog::InMemory();
  engine.Context().events = log.get();
  FirebaseStandIn firebase;
  LogCapture logs;
  firebase.LogEvent(GetParam().event, GetParam().parameters);

  std::string problem = GetParam().problem;
  if (problem.empty()) {
    EXPECT_EQ(log->List().size(), 1u);
    EXPECT_TRUE(logs.Errors().empty());
  } else {
    EXPECT_TRUE(log->List().empty());
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("'" + GetParam().event + "'"), std::string::npos) << logs.Errors()[0];
    EXPECT_NE(logs.Errors()[0].find(problem), std::string::npos) << logs.Errors()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, AnalyticsLimitsTest,
    ::testing::Values(
        LimitCase{"AtEveryLimit", std::string(40, 'e'),
                  [] {
                    auto p = ManyParameters(24);
                    p.push_back(AnalyticsParameter::Text(std::string(40, 'n'), std::string(100, 'v')));
                    return p;
                  }(),
                  ""},
        LimitCase{"NameTooLong", std::string(41, 'e'), {}, "41 characters, more than 40"},
        LimitCase{"TooManyParameters", "Many", ManyParameters(26), "26 parameters, more than 25"},
        LimitCase{"ParameterNameTooLong", "Param", {AnalyticsParameter::Integer(std::string(41, 'n'), 1)},
                  "more than 40"},
        LimitCase{"TextValueTooLong", "Text", {AnalyticsParameter::Text("v", std::string(101, 'x'))},
                  "101 characters, more than 100"},
        LimitCase{"EmptyName", "", {}, "the event name is empty"},
        LimitCase{"UnderscoresAndDigits", "Multiplayer_Fail_4_2", {}, ""},
        LimitCase{"NameWithASpace", "Multiplayer Start", {}, "holds ' '"},
        LimitCase{"NameStartsWithADigit", "4_Start", {}, "does not start with a letter"},
        LimitCase{"NameStartsWithAnUnderscore", "_Start", {}, "does not start with a letter"},
        LimitCase{"ReservedFirebasePrefix", "firebase_start", {}, "reserved prefix 'firebase_'"},
        LimitCase{"ReservedGooglePrefix", "google_start", {}, "reserved prefix 'google_'"},
        LimitCase{"ReservedAnalyticsPrefix", "ga_start", {}, "reserved prefix 'ga_'"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConversionCase {
  const char* text;
  bool asBool;
  std::int64_t asLong;
  bool conversionError;  // for the integer reading
};

TEST(FirebaseStandInTest, ValuesConvertByTheServiceRulesAndFallBackToTheDefault) {
  const ConversionCase cases[] = {
      {"true", true, 0, true},  {"1", true, 1, false},      {"off", false, 0, true},
      {"-12", false, -12, false}, {"7.5", false, 0, true},   {"+3", false, 3, false},
  };
  Log::SetQuiet(true);
  for (const ConversionCase& c : cases) {
    Engine engine;
    FirebaseStandIn firebase;
    RemoteDefaults defaults;
    defaults.Add("k", std::int32_t{0});
    firebase.SetDefaults(defaults, nullptr);
    std::string dir = testing::TempDir();
    std::string path = dir + "/remote-" + std::to_string(::getpid()) + ".json";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "{\"k\": \"%s\"}", c.text);
    std::fclose(f);
    firebase.script().remoteConfigPath = path;
    firebase.FetchAsync(0, nullptr);
    firebase.ActivateAsync(nullptr);
    LogCapture logs;
    EXPECT_EQ(firebase.GetLong("k"), c.asLong) << c.text;
    EXPECT_EQ(!logs.Errors().empty(), c.conversionError) << c.text;
    std::remove(path.c_str());
  }
  Log::SetQuiet(false);
}

// The remote server's file is read only when it is a regular file within the size cap.
TEST(FirebaseStandInServerFile, EndlessOrOversizedFilesFailTheFetchWithTheReason) {
  const std::string huge = testing::TempDir() + "chapak-remote-huge.json";
  std::ofstream(huge) << std::string(FirebaseStandIn::MaxServerFileBytes + 1, ' ');
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "is not a regular file"},
      {"/tmp", "is not a regular file"},
      {huge, "is larger than the 1 MiB a file of its kind may hold"},
  };
  for (const auto& [path, says] : cases) {
    SCOPED_TRACE(path);
    const FirebaseStandIn::ServerAnswer answer = FirebaseStandIn::ReadServerFile(path);
    ASSERT_TRUE(answer.failure);
    EXPECT_EQ(*answer.failure, "the remote configuration file '" + path + "' " + says);
  }
  std::filesystem::remove(huge);
}

TEST(FirebaseStandInTest, ActivatedValuesApplyInALaterRunWhoseFetchFails) {
  Log::SetQuiet(true);
  Engine engine;
  RemoteDefaults defaults;
  defaults.Add("k", std::int32_t{0});
  std::string path = testing::TempDir() + "/remote-later-" + std::to_string(::getpid()) + ".json";
  {
    FirebaseStandIn earlier;
    earlier.SetDefaults(defaults, nullptr);
    FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "{\"k\": 42}");
    std::fclose(f);
    earlier.script().remoteConfigPath = path;
    earlier.FetchAsync(0, nullptr);
    earlier.ActivateAsync(nullptr);
    std::remove(path.c_str());
  }
  FirebaseStandIn later;
  later.SetDefaults(defaults, nullptr);
  later.script().remoteConfigPath = path;  // gone: the fetch fails
  later.FetchAsync(0, nullptr);
  later.ActivateAsync(nullptr);
  EXPECT_EQ(later.GetLong("k"), 42);

  Prefs::Current().SetString("FirebaseActivatedValues", "not json");
  FirebaseStandIn damaged;
  damaged.SetDefaults(defaults, nullptr);
  LogCapture logs;
  EXPECT_EQ(damaged.GetLong("k"), 0);
  EXPECT_FALSE(logs.Errors().empty());
  Log::SetQuiet(false);
}
