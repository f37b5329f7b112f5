// `chapak report` end to end: the page's numbers against counts taken straight from the traces
// of the sessions it ran, the same page whatever the number of jobs, the variants a sweep makes
// against its baseline, traces given back to it, and input it must refuse before it runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "support/ReportPageData.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using report_test::Chart;
using report_test::PageData;
using report_test::ReadAll;
using report_test::Report;

namespace {
std::vector<Json> TraceLines(const fs::path& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) lines.push_back(Json::parse(text));
  return lines;
}

ReportCommandArgs SmallRun(const fs::path& dir) {
  ReportCommandArgs args;
  args.sessions = 2;
  args.matches = 5;
  args.seed = 5;
  args.bot = "mistakes:0.3+hint:0.5+revive:1";
  args.servicesPath = std::string(CHAPAK_ASSETS_DIR) + "/scenarios/ads.json";
  // Banners and interstitials on AdMob, the rest on MAX: both networks' paid values are read.
  args.remoteConfigPath = (dir / "remote.json").string();
  std::ofstream(args.remoteConfigPath) << R"({"SDKisBannerAdmob": true, "SDKareIntertitialsAdmob": true})";
  args.output = (dir / "report.html").string();
  args.jobs = 2;
  return args;
}

// What a trace says, counted here without the report's code.
struct Counted {
  std::map<std::string, std::map<std::string, double>> ads;  // "format · network" → figure
  std::map<std::string, std::map<std::string, int>> rewarded;  // placement → figure
  int wins = 0, failures = 0, interstitials = 0, level = 1;
  double revenue = 0;
};

Counted Count(const fs::path& trace) {
  Counted c;
  std::map<std::string, bool> loading;
  for (const Json& line : TraceLines(trace)) {
    const std::string kind = line["kind"];
    if (kind == "screen" && line["name"] == "Win") ++c.wins;
    if (kind == "screen" && line["name"] == "Fail") ++c.failures;
    if (kind == "store" && line["op"] == "set" && line["key"] == "Level") c.level = line["value"];
    if (kind == "ad_request") ++c.rewarded[line["placement"]]["pressed"];
    if ((kind != "ad" && kind != "ad_event") || line["format"] == "") continue;
    const std::string slot = line["format"].get<std::string>() + " · " + line["network"].get<std::string>();
    auto& figures = c.ads[slot];
    if (kind == "ad" && line["op"] == "load") ++figures[loading[slot] ? "asked while pending" : "first requests"];
    if (kind == "ad" && line["op"] == "load") loading[slot] = true;
    if (kind == "ad" && line["op"] == "show" && line["format"] == "rewarded") ++c.rewarded[line["placement"]]["show calls"];
    if (kind != "ad_event") continue;
    const std::string event = line["event"];
    if (line.value("refresh", false)) {
      if (event == "loaded") ++figures["refreshes"];
      if (event == "load_failed") ++figures["refresh no fills"];
    } else {
      if (event == "loaded" || event == "load_failed") loading[slot] = false;
      if (event == "loaded") ++figures["fills"];
      if (event == "load_failed") ++figures["no fills"];
    }
    if (event == "show_failed") ++figures["show failures"];
    if (event == "opened") ++figures["shows"];
    if (event == "opened" && line["format"] == "interstitial") ++c.interstitials;
    if (event == "paid") {
      const double value = std::stod(line["detail"].get<std::string>());
      const double dollars = line["network"] == "admob" ? value / 1e6 : value;
      figures["revenue USD"] += dollars;
      c.revenue += dollars;
    }
  }
  return c;
}

std::set<fs::path> Listing(const fs::path& dir) {
  std::set<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) paths.insert(entry.path());
  return paths;
}

// Sets an environment variable for the life of the object.
struct ScopedEnv {
  std::string name;
  std::optional<std::string> before;
  ScopedEnv(std::string n, const std::string& value) : name(std::move(n)) {
    if (const char* old = std::getenv(name.c_str())) before = old;
    setenv(name.c_str(), value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (before) setenv(name.c_str(), before->c_str(), 1);
    else unsetenv(name.c_str());
  }
};

std::string ReportLibs() { return (fs::path(CHAPAK_BINARY).parent_path() / "report-libs").string(); }
}  // namespace

TEST(ReportCommandTest, ThePageCountsWhatTheSessionsTracesSay) {
  ScratchDir dir;
  ReportCommandArgs args = SmallRun(dir.path);
  args.matches = 8;  // long enough for loads asked while one is pending, and banner refreshes
  args.keepDir = (dir.path / "kept").string();
  Report(args);

  const Json data = PageData(args.output);
  Counted total;
  const Json sessions = Chart(data, "revenue-per-session")["rows"];
  ASSERT_EQ(sessions.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const fs::path trace = dir.path / "kept" / "variant-1" / ("seed-" + std::to_string(5 + i)) / "trace.jsonl";
    const Counted c = Count(trace);
    const Json& row = sessions[static_cast<std::size_t>(i)];
    EXPECT_EQ(row["session"], "seed " + std::to_string(5 + i));
    EXPECT_EQ(row["wins"], c.wins);
    EXPECT_EQ(row["failures"], c.failures);
    EXPECT_EQ(row["interstitials"], c.interstitials);
    EXPECT_EQ(row["level reached"], c.level);
    EXPECT_NEAR(row["revenue USD"].get<double>(), c.revenue, 1e-6);
    for (const auto& [slot, figures] : c.ads)
      for (const auto& [figure, value] : figures) total.ads[slot][figure] += value;
    for (const auto& [placement, figures] : c.rewarded)
      for (const auto& [figure, n] : figures) total.rewarded[placement][figure] += n;
  }

  const Json funnel = Chart(data, "funnel")["rows"];
  ASSERT_EQ(funnel.size(), total.ads.size());
  bool sawAdmob = false;
  bool sawRepeat = false;
  bool sawRefresh = false;
  for (const Json& row : funnel) {
    const std::string slot = row["format · network"];
    sawAdmob = sawAdmob || slot.find("admob") != std::string::npos;
    sawRepeat = sawRepeat || row["asked while pending"].get<int>() > 0;
    sawRefresh = sawRefresh || row["refreshes"].get<int>() > 0;
    for (const char* figure : {"first requests", "asked while pending", "fills", "no fills", "refreshes",
                               "refresh no fills", "show failures", "revenue USD"})
      EXPECT_NEAR(row[figure].get<double>(), total.ads[slot][figure], 1e-6) << slot << " " << figure;
    if (slot.rfind("banner", 0) != 0 && slot.rfind("medrect", 0) != 0) {
      EXPECT_EQ(row["shows"].get<double>(), total.ads[slot]["shows"]) << slot;
    }
  }
  EXPECT_TRUE(sawAdmob) << "the remote values put banners and interstitials on AdMob";
  EXPECT_TRUE(sawRepeat) << "the ads scenario retries loads while one is pending";
  EXPECT_TRUE(sawRefresh) << "a banner on screen refreshes";

  const Json rewarded = Chart(data, "rewarded")["rows"];
  ASSERT_EQ(rewarded.size(), total.rewarded.size());
  ASSERT_FALSE(rewarded.empty()) << "the bot revives by rewarded video";
  for (const Json& row : rewarded)
    for (const char* figure : {"pressed", "show calls"})
      EXPECT_EQ(row[figure], total.rewarded[row["placement"]][figure]) << row["placement"] << " " << figure;
}

TEST(ReportCommandTest, ThePageIsTheSameWhateverTheNumberOfJobsAndReadsBackFromItsTraces) {
  ScratchDir dir;
  ReportCommandArgs args = SmallRun(dir.path);
  args.keepDir = (dir.path / "kept").string();
  Report(args);
  const std::string parallel = ReadAll(args.output);

  args.jobs = 1;
  args.keepDir.clear();
  Report(args);
  EXPECT_EQ(ReadAll(args.output), parallel);

  ReportCommandArgs fromTraces;
  fromTraces.traces = {(dir.path / "kept/variant-1/seed-5/trace.jsonl").string(),
                       (dir.path / "kept/variant-1/seed-6/trace.jsonl").string()};
  fromTraces.output = (dir.path / "again.html").string();
  Report(fromTraces);
  auto withoutVariant = [](Json rows) {
    for (Json& row : rows) row.erase("variant");
    return rows;
  };
  for (const char* chart : {"funnel", "rewarded"})
    EXPECT_EQ(withoutVariant(Chart(PageData(fromTraces.output), chart)["rows"]),
              withoutVariant(Chart(PageData(args.output), chart)["rows"]))
        << chart;
}

TEST(ReportCommandTest, ASweepComparesEachValueWithTheBaselineItRunsOver) {
  const struct {
    std::string baseline;
    std::string sweep;
    bool compareModes;
    std::vector<std::string> variants;
  } cases[] = {
      {"live", "AdDelayInterstitial=5,60", false,
       {"baseline (AdDelayInterstitial=45)", "AdDelayInterstitial=5", "AdDelayInterstitial=60"}},
      {"live", "AdDelayInterstitial=10,45", false, {"AdDelayInterstitial=10", "AdDelayInterstitial=45 (baseline)"}},
      {"defaults", "SDKEnableOpenAds=true,false", false,
       {"SDKEnableOpenAds=true (baseline: not set, the default)", "SDKEnableOpenAds=false"}},
      {"defaults", "SDKEnableOpenAds=0", false, {"baseline (SDKEnableOpenAds not set: true by default)", "SDKEnableOpenAds=0"}},
      {"live", "", true, {"mode=single (baseline)", "mode=online"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sweep + (c.compareModes ? "--compare-modes" : ""));
    ScratchDir dir;
    ReportCommandArgs args = SmallRun(dir.path);
    // A new player's first match is the guided one, in either mode; the mode shows from the second.
    args.matches = 3;
    args.baseline = c.baseline;
    args.sweep = c.sweep;
    args.compareModes = c.compareModes;
    args.keepDir = (dir.path / "kept").string();
    Report(args);
    const Json data = PageData(args.output);
    std::vector<std::string> labels;
    const Json tradeOff = Chart(data, "trade-off")["rows"];
    for (const Json& row : tradeOff) labels.push_back(row["variant"]);
    EXPECT_EQ(labels, c.variants);

    for (std::size_t v = 0; v < c.variants.size(); ++v) {
      const fs::path variant = dir.path / "kept" / ("variant-" + std::to_string(v + 1));
      const Json config = Json::parse(ReadAll(variant / "remote-config.json"));
      EXPECT_EQ(config["SDKisBannerAdmob"], true) << "--remote-config is set over the baseline";
      EXPECT_EQ(config.contains("Tutorial"), c.baseline == "live") << "the live values are the baseline's";
      const std::string key = c.sweep.substr(0, c.sweep.find('='));
      if (c.variants[v].find("not set") != std::string::npos) {
        EXPECT_FALSE(config.contains(key)) << "the key's default is played as the baseline, without the key";
      }
      const std::string trace = ReadAll(variant / "seed-5" / "trace.jsonl");
      if (c.compareModes) {
        EXPECT_EQ(trace.find("\"MatchMaking\"") != std::string::npos, v == 1) << "only online has a match-making";
      } else if (c.sweep.rfind("AdDelayInterstitial", 0) == 0) {
        // The SDK itself paced interstitials with the variant's value.
        const std::string value = config["AdDelayInterstitial"];
        EXPECT_NE(trace.find("/" + value + "\"}"), std::string::npos) << variant;
      }
    }
    // Every variant but the baseline has its differences, and says in words what they show.
    const Json differences = Chart(data, "difference")["rows"];
    EXPECT_EQ(differences.size(), 6 * (c.variants.size() - 1));
    for (const Json& row : differences) EXPECT_NE(row["variant"].get<std::string>().find("baseline"), 0u);
    EXPECT_EQ(data["findings"].size(), c.variants.size() - 1);
  }
}

TEST(ReportCommandTest, AValueThatChangesNothingIsSaidToShowNoDifference) {
  ScratchDir dir;
  ReportCommandArgs args = SmallRun(dir.path);
  args.matches = 1;
  args.baseline = "defaults";
  args.sweep = "UserReviewLevelNo=40";  // a level one match never reaches, as the default's 5
  Report(args);
  const Json data = PageData(args.output);
  const Json differences = Chart(data, "difference")["rows"];
  ASSERT_EQ(differences.size(), 6u);
  for (const Json& row : differences) {
    EXPECT_EQ(row["difference"], 0) << row["figure"];
    EXPECT_EQ(row["what it says"], "no difference: the same in every session") << row["figure"];
  }
  for (const Json& line : data["findings"][0]["figures"])
    EXPECT_NE(line.get<std::string>().find("the same in every session"), std::string::npos) << line;
  EXPECT_NE(data["baseline"].get<std::string>().find("built-in defaults"), std::string::npos) << data["baseline"];
}

TEST(ReportCommandTest, TheBaselineIsTheShippedLiveValuesUnlessTold) {
  ScratchDir dir;
  ReportCommandArgs args = SmallRun(dir.path);
  args.sessions = 1;
  args.matches = 1;
  args.remoteConfigPath.clear();
  args.keepDir = (dir.path / "kept").string();
  Report(args);
  const Json live = Json::parse(ReadAll(fs::path(CHAPAK_ASSETS_DIR) / "remote_values.json"));
  Json expected = live;
  expected["SDKEnableLogs"] = true;
  EXPECT_EQ(Json::parse(ReadAll(dir.path / "kept/variant-1/remote-config.json")), expected);
  const std::string baseline = PageData(args.output)["baseline"];
  EXPECT_NE(baseline.find("the shipped live values, assets/remote_values.json"), std::string::npos) << baseline;
  EXPECT_EQ(PageData(args.output)["command"].get<std::string>().find("--baseline"), std::string::npos);
}

TEST(ReportCommandTest, BadInputExitsTwoInOneLineBeforeAnythingRunsAndLeavesNothing) {
  ScratchDir dir;
  fs::create_directories(dir.path / "tmp");
  const ScopedEnv tmp("TMPDIR", (dir.path / "tmp").string());
  const auto file = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir.path / name) << text;
    return (dir.path / name).string();
  };
  const std::string fifo = (dir.path / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directories(dir.path / "folder");
  fs::create_symlink(dir.path / "elsewhere.html", dir.path / "link.html");
  const std::string huge = (dir.path / "huge.jsonl").string();
  { std::ofstream(huge) << "{\"kind\":\"scene\"}\n"; }
  fs::resize_file(huge, (std::size_t{128} << 20) + 1);
  fs::create_directories(dir.path / "no-libs");
  fs::create_directories(dir.path / "kept-full");
  file("kept-full/x", "");
  const std::string remote = file("remote.json", R"({"SDKisBannerAdmob": true})");

  using Change = std::function<void(ReportCommandArgs&)>;
  const struct {
    Change change;
    std::string says;
    std::string libs = ReportLibs();
  } cases[] = {
      {[](auto& a) { a.sweep = "=1,2"; }, "is not KEY=V1,V2"},
      {[](auto& a) { a.sweep = "AdDelayInterstitial="; }, "has no values"},
      {[](auto& a) { a.sweep = "AdDelayInterstitial=1,,2"; }, "empty value"},
      {[](auto& a) { a.sweep = "AdDelayInterstitial=1,1"; }, "twice"},
      {[](auto& a) { a.sweep = "SDKEnableOpenAds=true,1"; }, "the values 'true' and '1' of SDKEnableOpenAds read as the same value"},
      {[](auto& a) { a.sweep = "NoSuchKey=1,2"; }, "'NoSuchKey' is no remote key the SDK or the game reads"},
      {[](auto& a) { a.sweep = "adDelayInterstitial=5"; }, "did you mean AdDelayInterstitial?"},
      {[](auto& a) { a.sweep = "AdDelayInterstitial=abc,20"; }, "the value 'abc' of AdDelayInterstitial is not a whole number"},
      {[](auto& a) { a.sweep = "SDKEnableOpenAds=true,maybe"; }, "is not true or false"},
      {[](auto& a) { a.sweep = "SDKmaxWaitToShowOpenAd=9999999999"; }, "outside the 32-bit integer range"},
      {[](auto& a) { a.sweep = "mode=single,solo"; }, "'solo' is not a mode"},
      {[](auto& a) { a.sweep = "mode=online", a.compareModes = true; }, "give one of them"},
      {[](auto& a) { a.bot = "clever"; }, "clever"},
      {[](auto& a) { a.sessions = 0; }, "1 or more"},
      {[](auto& a) { a.seed = std::numeric_limits<std::uint64_t>::max(); }, "runs past the largest seed"},
      {[](auto& a) { a.jobs = 0; }, "--jobs 0 is below 1"},
      {[](auto& a) { a.jobs = -3; }, "--jobs -3 is below 1"},
      {[](auto& a) { a.quitChance = 1.5; }, "is not a chance from 0 to 1"},
      {[&](auto& a) { a.remoteConfigPath = (dir.path / "none.json").string(); }, "--remote-config"},
      {[&](auto& a) { a.remoteConfigPath = file("list.json", "[1, 2]"); }, "not an object of remote keys"},
      {[&](auto& a) { a.remoteConfigPath = file("unknown.json", R"({"NoSuchKey": 1})"); }, "the key 'NoSuchKey' is no remote key"},
      {[&](auto& a) { a.remoteConfigPath = file("soon.json", R"({"SDKmaxWaitToShowOpenAd": "soon"})"); },
       "the value \"soon\" of 'SDKmaxWaitToShowOpenAd' is not a whole number"},
      {[&](auto& a) { a.remoteConfigPath = file("array.json", R"({"AdDelayInterstitial": [1]})"); },
       "holds a JSON array, not a bool, number or text"},
      {[&](auto& a) { a.baseline = (dir.path / "none.json").string(); }, "--baseline"},
      {[&](auto& a) { a.servicesPath = (dir.path / "none.json").string(); }, "--services"},
      {[&](auto& a) { a.servicesPath = file("services.json", "[1]"); }, "is not a JSON object: it holds an array"},
      {[&](auto& a) { a.servicesPath = fifo; }, "is not a regular file"},
      {[&](auto& a) { a.keepDir = (dir.path / "kept-full").string(); }, "is not empty"},
      {[&](auto& a) { a.output = (dir.path / "no" / "r.html").string(); }, "its folder does not exist"},
      {[&](auto& a) { a.output = fifo; }, "is a FIFO"},
      {[&](auto& a) { a.output = "/dev/null"; }, "is a character device"},
      {[&](auto& a) { a.output = (dir.path / "link.html").string(); }, "is a symbolic link"},
      {[&](auto& a) { a.output = (dir.path / "folder").string(); }, "is a folder"},
      {[&](auto& a) { a.traces = {(dir.path / "none.jsonl").string()}; }, "cannot be read"},
      {[&](auto& a) { a.traces = {file("empty.jsonl", "")}; }, "is empty"},
      {[&](auto& a) { a.traces = {file("text.jsonl", "not json\n[1]\n")}; }, "holds no JSON object line"},
      {[&](auto& a) { a.traces = {(dir.path / "folder").string()}; }, "is not a regular file"},
      {[&](auto& a) { a.traces = {fifo}; }, "is not a regular file"},
      {[&](auto& a) { a.traces = {huge}; }, "is larger than the 128 MiB"},
      {[&](auto& a) {
         a.traces = {file("good.jsonl", "{\"kind\":\"scene\",\"name\":\"Splash\"}\n"), file("first-bad.jsonl", "[1]\n"),
                     (dir.path / "none.jsonl").string()};
       },
       "--trace '" + (dir.path / "first-bad.jsonl").string() + "' holds no JSON object line"},
      {[](auto&) {}, "npm ci --prefix tools/report", (dir.path / "no-libs").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const ScopedEnv libs("CHAPAK_REPORT_LIBS", c.libs);
    ReportCommandArgs args = SmallRun(dir.path);
    args.remoteConfigPath = remote;
    c.change(args);
    const std::set<fs::path> before = Listing(dir.path);
    std::string errors;
    EXPECT_EQ(Report(args, &errors), 2);
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(Listing(dir.path), before) << "nothing made, nothing replaced";
  }
  struct stat seen {};
  EXPECT_TRUE(lstat(fifo.c_str(), &seen) == 0 && S_ISFIFO(seen.st_mode)) << "the FIFO is still one";
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(dir.path / "link.html"));
}

TEST(ReportCommandTest, ASessionThatFailsFailsTheReportWithItsOutput) {
  ScratchDir dir;
  const ScopedEnv libs("CHAPAK_REPORT_LIBS", ReportLibs());
  const ReportCommandArgs args = SmallRun(dir.path);
  const fs::path failing = dir.path / "failing.sh";
  std::ofstream(failing) << "#!/bin/sh\necho 'the content file levels.json has no field Table' >&2\nexit 2\n";
  fs::permissions(failing, fs::perms::owner_all);
  const struct {
    std::string program;
    std::string says;
  } cases[] = {{failing.string(), "exit code 2; its output ends:\n  the content file levels.json has no field Table"},
               {(dir.path / "missing").string(), "cannot start"}};
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(RunReportCommand(args, c.program, err, false), 1) << c.program;
    EXPECT_NE(err.str().find("the session with seed 5"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(args.output));
  }
}

TEST(ReportCommandTest, TheChartLibrariesAreFoundBesideTheProgram) {
  ScratchDir dir;
  const fs::path program = dir.path / "bin" / "chapak";
  fs::create_directories(program.parent_path());
  std::ofstream(dir.path / "trace.jsonl") << R"({"t":1,"utc":1,"kind":"scene","name":"Splash"})" << '\n';
  ReportCommandArgs args;
  args.traces = {(dir.path / "trace.jsonl").string()};
  args.output = (dir.path / "page.html").string();
  const auto run = [&] {
    std::ostringstream err;
    const int code = RunReportCommand(args, program.string(), err, false);
    return std::pair{code, err.str()};
  };
  unsetenv("CHAPAK_REPORT_LIBS");
  const auto [missing, says] = run();
  EXPECT_EQ(missing, 2);
  EXPECT_NE(says.find((program.parent_path() / "report-libs").string()), std::string::npos) << says;
  EXPECT_NE(says.find("npm ci --prefix tools/report"), std::string::npos) << says;

  fs::copy(ReportLibs(), program.parent_path() / "report-libs", fs::copy_options::recursive);
  EXPECT_EQ(run().first, 0) << "a program moved with its report-libs folder makes pages";
  EXPECT_TRUE(fs::is_regular_file(args.output));
}

TEST(ReportCommandTest, PlayerPatienceShortensSessionsAndIsNamedOnlyWhenOn) {
  ScratchDir dir;
  ReportCommandArgs args = SmallRun(dir.path);
  args.matches = 8;  // every session meets an interruption
  Report(args);
  const Json patient = PageData(args.output);
  EXPECT_EQ(patient["summary"].get<std::string>().find("patience"), std::string::npos);

  args.quitChance = 1;  // every player leaves after the first interruption
  Report(args);
  const Json data = PageData(args.output);
  EXPECT_NE(data["summary"].get<std::string>().find("Player patience is on"), std::string::npos) << data["summary"];
  EXPECT_NE(data["command"].get<std::string>().find("--quit-chance 1"), std::string::npos);
  const Json before = Chart(patient, "revenue-per-session")["rows"];
  const Json after = Chart(data, "revenue-per-session")["rows"];
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i]["left after interruption"], "1") << i;
    EXPECT_LT(after[i]["minutes of play"].get<double>(), before[i]["minutes of play"].get<double>()) << i;
  }
}
