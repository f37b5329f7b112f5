// `chapak report` end to end: the page's numbers against counts taken straight from the traces
// of the sessions it ran, the same page whatever the number of jobs, sweeps, traces given back
// to it, and bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ReportCommand.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<Json> TraceLines(const fs::path& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) lines.push_back(Json::parse(text));
  return lines;
}

// The JSON block of the page, and its chart of that id.
Json PageData(const fs::path& page) {
  const std::string html = ReadAll(page);
  const std::string open = "<script type=\"application/json\" id=\"chapak-report-data\">";
  const std::size_t from = html.find(open);
  EXPECT_NE(from, std::string::npos) << "the page holds its data";
  const std::size_t start = from + open.size();
  return Json::parse(html.substr(start, html.find("</script>", start) - start));
}

Json Chart(const Json& data, const std::string& id) {
  for (const Json& chart : data["charts"])
    if (chart["id"] == id) return chart;
  ADD_FAILURE() << "no chart " << id;
  return Json::object();
}

ReportCommandArgs SmallRun(const fs::path& dir) {
  ReportCommandArgs args;
  args.sessions = 2;
  args.matches = 3;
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

int Report(const ReportCommandArgs& args, std::string* errors = nullptr) {
  std::ostringstream err;
  const int code = RunReportCommand(args, CHAPAK_BINARY, err, false);
  if (errors) *errors = err.str();
  else EXPECT_EQ(code, 0) << err.str();
  return code;
}

// What a trace says, counted here without the report's code.
struct Counted {
  std::map<std::string, std::map<std::string, double>> ads;  // "format · network" → figure
  std::map<std::string, int> optIns;
  int wins = 0, failures = 0, interstitials = 0, level = 1;
  double revenue = 0;
};

Counted Count(const fs::path& trace) {
  Counted c;
  for (const Json& line : TraceLines(trace)) {
    const std::string kind = line["kind"];
    if (kind == "screen" && line["name"] == "Win") ++c.wins;
    if (kind == "screen" && line["name"] == "Fail") ++c.failures;
    if (kind == "store" && line["op"] == "set" && line["key"] == "Level") c.level = line["value"];
    if ((kind != "ad" && kind != "ad_event") || line["format"] == "") continue;
    const std::string slot = line["format"].get<std::string>() + " · " + line["network"].get<std::string>();
    auto& figures = c.ads[slot];
    if (kind == "ad" && line["op"] == "load") ++figures["requests"];
    if (kind == "ad" && line["op"] == "show" && line["format"] == "rewarded") ++c.optIns[line["placement"]];
    if (kind != "ad_event") continue;
    const std::string event = line["event"];
    if (event == "loaded") ++figures["fills"];
    if (event == "load_failed") ++figures["no fills"];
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
}  // namespace

TEST(ReportCommandTest, ThePageCountsWhatTheSessionsTracesSay) {
  ScratchDir dir;
  ReportCommandArgs args = SmallRun(dir.path);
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
    for (const auto& [placement, n] : c.optIns) total.optIns[placement] += n;
  }

  const Json funnel = Chart(data, "funnel")["rows"];
  ASSERT_EQ(funnel.size(), total.ads.size());
  bool sawAdmob = false;
  for (const Json& row : funnel) {
    const std::string slot = row["format · network"];
    sawAdmob = sawAdmob || slot.find("admob") != std::string::npos;
    for (const char* figure : {"requests", "fills", "no fills", "show failures", "revenue USD"})
      EXPECT_NEAR(row[figure].get<double>(), total.ads[slot][figure], 1e-6) << slot << " " << figure;
    if (slot.rfind("banner", 0) != 0 && slot.rfind("medrect", 0) != 0) {
      EXPECT_EQ(row["shows"].get<double>(), total.ads[slot]["shows"]) << slot;
    }
  }
  EXPECT_TRUE(sawAdmob) << "the remote values put banners and interstitials on AdMob";

  const Json rewarded = Chart(data, "rewarded")["rows"];
  ASSERT_EQ(rewarded.size(), total.optIns.size());
  for (const Json& row : rewarded) EXPECT_EQ(row["opt-ins"], total.optIns[row["placement"]]) << row["placement"];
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
  EXPECT_EQ(withoutVariant(Chart(PageData(fromTraces.output), "funnel")["rows"]),
            withoutVariant(Chart(PageData(args.output), "funnel")["rows"]));
}

TEST(ReportCommandTest, ASweepRunsEachValueOverTheGivenRemoteValuesAndComparesThem) {
  ScratchDir dir;
  ReportCommandArgs args = SmallRun(dir.path);
  args.sessions = 1;
  args.matches = 2;
  args.sweep = "AdDelayInterstitial=5,60";
  args.keepDir = (dir.path / "kept").string();
  Report(args);

  for (const auto& [variant, value] : {std::pair{"variant-1", "5"}, std::pair{"variant-2", "60"}}) {
    const Json config = Json::parse(ReadAll(dir.path / "kept" / variant / "remote-config.json"));
    EXPECT_EQ(config["AdDelayInterstitial"], value);
    EXPECT_EQ(config["SDKisBannerAdmob"], true) << "the given remote values stay";
    // The SDK itself paced interstitials with the swept value.
    const std::string trace = ReadAll(dir.path / "kept" / variant / "seed-5" / "trace.jsonl");
    EXPECT_NE(trace.find(std::string("/") + value + "\"}"), std::string::npos) << variant;
  }
  const Json tradeOff = Chart(PageData(args.output), "trade-off")["rows"];
  ASSERT_EQ(tradeOff.size(), 2u);
  EXPECT_EQ(tradeOff[0]["variant"], "AdDelayInterstitial=5");
  EXPECT_EQ(tradeOff[1]["variant"], "AdDelayInterstitial=60");
}

TEST(ReportCommandTest, BadInputExitsTwoWithTheReasonAndWritesNoPage) {
  ScratchDir dir;
  const auto with = [&](auto change) {
    ReportCommandArgs args = SmallRun(dir.path);
    change(args);
    return args;
  };
  const struct {
    ReportCommandArgs args;
    std::string says;
  } cases[] = {
      {with([](ReportCommandArgs& a) { a.sweep = "=1,2"; }), "is not KEY=V1,V2"},
      {with([](ReportCommandArgs& a) { a.sweep = "AdDelayInterstitial="; }), "has no values"},
      {with([](ReportCommandArgs& a) { a.sweep = "AdDelayInterstitial=1,,2"; }), "empty value"},
      {with([](ReportCommandArgs& a) { a.sweep = "AdDelayInterstitial=1,1"; }), "twice"},
      {with([](ReportCommandArgs& a) { a.bot = "clever"; }), "clever"},
      {with([](ReportCommandArgs& a) { a.sessions = 0; }), "1 or more"},
      {with([&](ReportCommandArgs& a) { a.remoteConfigPath = (dir.path / "none.json").string(); }), "cannot be read"},
      {with([&](ReportCommandArgs& a) {
         a.remoteConfigPath = (dir.path / "list.json").string();
         std::ofstream(a.remoteConfigPath) << "[1, 2]";
       }),
       "not a JSON object"},
      {with([&](ReportCommandArgs& a) { a.output = (dir.path / "no" / "r.html").string(); }), "does not exist"},
      {with([&](ReportCommandArgs& a) { a.traces = {(dir.path / "none.jsonl").string()}; }), "cannot be read"},
      {with([&](ReportCommandArgs& a) {
         a.keepDir = dir.path.string();  // holds remote.json already
       }),
       "is not empty"},
  };
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_EQ(Report(c.args, &errors), 2) << c.says;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(c.args.output)) << c.says;
  }
}

TEST(ReportCommandTest, ASessionThatFailsFailsTheReportWithItsOutput) {
  ScratchDir dir;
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
