#include "app/ReportCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <limits>
#include <thread>

#include <fmt/format.h>

#include "app/CommandLineFile.h"
#include "app/PlayCommand.h"
#include "app/SeedOption.h"
#include "content/GameContent.h"
#include "engine/JsonFile.h"
#include "report/ComparisonCharts.h"
#include "report/PageFile.h"
#include "report/PlayerPatience.h"
#include "report/ReportCharts.h"
#include "report/ReportInputs.h"
#include "report/ReportPage.h"
#include "report/ReportRun.h"
#include "report/ReportWarnings.h"
#include "report/StopSignals.h"
#include "report/TraceReader.h"
#include "report/VegaLibraries.h"
#include "report/WorkQueue.h"
#include "sim/BotStrategy.h"

namespace {
using Json = nlohmann::json;

constexpr const char* kLiveBaseline = "live";
constexpr const char* kDefaultsBaseline = "defaults";

std::string Quote(const std::string& arg) {
  const bool plain = !arg.empty() && arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                           "0123456789-_./:=,+@%") == std::string::npos;
  if (plain) return arg;
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Command(const ReportCommandArgs& args) {
  std::vector<std::string> words{"chapak", "report"};
  if (!args.traces.empty()) {
    words.push_back("--trace");
    words.insert(words.end(), args.traces.begin(), args.traces.end());
  } else {
    words.insert(words.end(), {"--sessions", std::to_string(args.sessions), "--matches", std::to_string(args.matches),
                               "--seed", std::to_string(args.seed), "--bot", args.bot, "--mode", args.mode});
    if (!args.servicesPath.empty()) words.insert(words.end(), {"--services", args.servicesPath});
    if (args.baseline != kLiveBaseline) words.insert(words.end(), {"--baseline", args.baseline});
    if (!args.remoteConfigPath.empty()) words.insert(words.end(), {"--remote-config", args.remoteConfigPath});
    if (!args.sweep.empty()) words.insert(words.end(), {"--sweep", args.sweep});
    if (args.compareModes) words.push_back("--compare-modes");
  }
  if (args.quitChance > 0) words.insert(words.end(), {"--quit-chance", fmt::format("{}", args.quitChance)});
  words.insert(words.end(), {"-o", args.output});
  std::string command;
  for (const std::string& word : words) command += (command.empty() ? "" : " ") + Quote(word);
  return command;
}

std::string Values(const Json& values) {
  std::string text;
  for (const auto& [key, value] : values.items()) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", key, value.dump());
  return text.empty() ? "none" : text;
}

// What the sessions start from, and the values that make it.
struct Baseline {
  Json values = Json::object();
  std::string description;
};

std::optional<Baseline> ReadBaseline(const ReportCommandArgs& args, std::string& problem) {
  Baseline baseline;
  if (args.baseline == kDefaultsBaseline) {
    baseline.description = "the SDK's and the game's built-in defaults (no remote values)";
  } else {
    const bool live = args.baseline == kLiveBaseline;
    const std::string path = live ? std::string(GameContent::DefaultDir) + "/" + kShippedRemoteValues : args.baseline;
    auto values = ReportInputs::RemoteValues("--baseline", path, problem);
    if (!values) return std::nullopt;
    baseline.values = std::move(*values);
    baseline.description = live ? fmt::format("the shipped live values, assets/{} ({}), as `chapak play` uses them",
                                              kShippedRemoteValues, Values(baseline.values))
                                : fmt::format("the remote values of {} ({})", path, Values(baseline.values));
  }
  if (!args.remoteConfigPath.empty()) {
    auto over = ReportInputs::RemoteValues("--remote-config", args.remoteConfigPath, problem);
    if (!over) return std::nullopt;
    baseline.values.update(*over);
    baseline.description += fmt::format(", with --remote-config {} set over them ({})", args.remoteConfigPath,
                                        Values(*over));
  }
  if (!baseline.values.contains("SDKEnableLogs"))
    baseline.description += "; the SDK's log is switched on (SDKEnableLogs), since the pacing windows are read from it";
  return baseline;
}

std::optional<std::string> CheckRunOptions(const ReportCommandArgs& args, std::optional<Sweep>& sweep) {
  std::string problem;
  if (!BotStrategy::Parse(args.bot, problem)) return problem;
  if (args.mode != "single" && args.mode != "online")
    return fmt::format("--mode '{}' is not a mode: use single or online", args.mode);
  if (args.sessions < 1 || args.matches < 1) return "--sessions and --matches must be 1 or more";
  if (args.seed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(args.sessions - 1))
    return fmt::format("--seed {} with --sessions {} runs past the largest seed, 18446744073709551615", args.seed,
                       args.sessions);
  if (args.compareModes && !args.sweep.empty()) return "--compare-modes is --sweep mode=single,online: give one of them";
  const std::string sweepText = args.compareModes ? std::string(Sweep::kModeKey) + "=single,online" : args.sweep;
  if (!sweepText.empty()) {
    if (!(sweep = Sweep::Parse(sweepText, problem))) return problem;
    if (auto wrong = ReportInputs::SweepValues(*sweep)) return wrong;
  }
  if (std::string wrong = CommandLineFile::ServicesProblem(args.servicesPath); !wrong.empty()) return wrong;
  if (!args.keepDir.empty())
    if (auto wrong = ReportInputs::KeepFolder(args.keepDir)) return wrong;
  return std::nullopt;
}

std::optional<std::string> CheckCommonOptions(const ReportCommandArgs& args) {
  if (auto wrong = PageFile::CheckTarget(args.output)) return wrong;
  if (args.jobs && *args.jobs < 1) return fmt::format("--jobs {} is below 1: give 1 or more sessions at once", *args.jobs);
  if (!(args.quitChance >= 0 && args.quitChance <= 1))
    return fmt::format("--quit-chance {} is not a chance from 0 to 1", args.quitChance);
  return std::nullopt;
}

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The traces are read side by side; what they say is taken in their order, so the first one that
// cannot be used is the one named.
std::optional<std::string> ReadTraces(const ReportCommandArgs& args, std::vector<ReportVariant>& variants) {
  ReportVariant variant;
  variant.label = "all traces";
  variant.baseline = true;
  variant.sessions.resize(args.traces.size());
  std::vector<TraceReader::Result> reads(args.traces.size());
  WorkQueue readers(std::min<int>(Cores(), static_cast<int>(args.traces.size())), [&](std::size_t i) {
    ReportSession& session = variant.sessions[i];
    session.seed = i + 1;
    PlayerPatience patience(args.quitChance, session.seed);
    reads[i] = TraceReader::Read(args.traces[i], session.stats, patience);
  });
  for (std::size_t i = 0; i < args.traces.size(); ++i) readers.Post(i);
  readers.Finish();
  for (std::size_t i = 0; i < args.traces.size(); ++i) {
    const std::string& path = args.traces[i];
    const TraceReader::Result& read = reads[i];
    if (!read.problem.empty()) return fmt::format("--trace '{}' {}", path, read.problem);
    ReportSession& session = variant.sessions[i];
    session.label = std::filesystem::path(path).filename().string();
    session.leftAfter = read.leftAfter;
    session.lines = read.lines;
    session.skippedLines = read.skipped;
    session.firstSkipped = read.firstSkipped;
    session.fallbacks = session.stats.Errors();
  }
  variants.push_back(std::move(variant));
  return std::nullopt;
}

std::string RunSummary(const ReportCommandArgs& args, const std::optional<Sweep>& sweep) {
  std::string text = fmt::format(
      "{} sessions of {} matches each (seeds {} to {}), bot {}, mode {}, services {}. Each session is a fresh "
      "launch of the game on a new data folder, as for a new player.",
      args.sessions, args.matches, args.seed, args.seed + static_cast<std::uint64_t>(args.sessions) - 1, args.bot,
      args.mode, args.servicesPath.empty() ? "as built in" : args.servicesPath);
  if (sweep && sweep->OfMode()) {
    text += " The same seeds are played in each mode:";
    for (const std::string& value : sweep->values) text += " " + value;
    text += ".";
  } else if (sweep) {
    std::string values;
    for (const std::string& value : sweep->values) values += (values.empty() ? "" : ", ") + value;
    text += fmt::format(" The remote key {} takes the values {} over the baseline, each with the same seeds.",
                        sweep->key, values);
  }
  return text;
}

std::string PatienceNote(const ReportCommandArgs& args, const std::vector<ReportVariant>& variants) {
  if (args.quitChance <= 0) return "";
  int left = 0;
  int sessions = 0;
  for (const ReportVariant& variant : variants) {
    for (const ReportSession& session : variant.sessions) {
      ++sessions;
      left += session.leftAfter > 0 ? 1 : 0;
    }
  }
  return fmt::format(" Player patience is on (a modelling choice): after each interruption the player ends the "
                     "session with a chance of {}; {} of {} sessions ended so, their figures counted up to that ad.",
                     args.quitChance, left, sessions);
}

std::string BaselineText(const std::vector<ReportVariant>& variants, const std::string& description) {
  for (const ReportVariant& variant : variants)
    if (variant.baseline && variants.size() > 1) return fmt::format("{} — the variant \"{}\".", description, variant.label);
  return description + ".";
}
}  // namespace

int RunReportCommand(const ReportCommandArgs& args, const std::string& program, std::ostream& err, bool terminal) {
  StopSignals stop;
  // One line on `err`, and the status to exit with.
  const auto say = [&](const std::string& what, int status) {
    err << "chapak report: " << what << '\n';
    return status;
  };
  const auto refuse = [&](const std::string& what) { return say(what, 2); };
  if (auto wrong = CheckCommonOptions(args)) return refuse(*wrong);
  std::optional<Sweep> sweep;
  std::optional<Baseline> baseline;
  std::string problem;
  if (args.traces.empty()) {
    if (auto wrong = CheckRunOptions(args, sweep)) return refuse(*wrong);
    if (!(baseline = ReadBaseline(args, problem))) return refuse(problem);
  }
  const auto libraries = VegaLibraries::Load(VegaLibraries::DirFor(program), problem);
  if (!libraries) return refuse(problem);

  std::vector<ReportVariant> variants;
  ReportPage::Content content;
  if (!args.traces.empty()) {
    if (auto wrong = ReadTraces(args, variants)) return refuse(*wrong);
    content.summary = fmt::format("{} sessions read from their traces.", args.traces.size());
    content.baseline = "the traces as they were played (one variant).";
  } else {
    ReportRun::Options options;
    options.program = program;
    options.sessions = args.sessions;
    options.matches = args.matches;
    options.seed = args.seed;
    options.bot = args.bot;
    options.mode = args.mode;
    options.servicesPath = args.servicesPath;
    options.baseline = baseline->values;
    options.sweep = sweep;
    options.quitChance = args.quitChance;
    options.jobs = args.jobs.value_or(Cores());
    options.keepDir = args.keepDir;
    switch (ReportRun::Run(options, stop, variants, terminal ? STDERR_FILENO : -1, problem)) {
      case ReportRun::Status::Done: break;
      case ReportRun::Status::CannotStart: return refuse(problem);
      case ReportRun::Status::SessionFailed: return say(problem, 1);
      case ReportRun::Status::Interrupted: return say(problem, StopSignals::ExitStatus(stop.Received()));
    }
    content.summary = RunSummary(args, sweep);
    content.baseline = BaselineText(variants, baseline->description);
  }
  content.summary += PatienceNote(args, variants);
  content.method = std::string(ComparisonCharts::Method()) + " Per-minute figures are per minute of game time (time "
                   "away from the app left out). " + ReportCharts::RevenueBasis(variants);
  content.command = Command(args);
  content.warnings = ReportWarnings::Of(variants);
  content.findings = ComparisonCharts::Findings(variants);
  content.charts = ReportCharts::Build(variants);

  std::optional<PageFile> page = PageFile::Prepare(args.output, ReportPage::Html(content, *libraries), problem);
  if (!page) return say(problem, 1);
  if (const int signal = stop.Received()) {
    page->Discard();
    return say(fmt::format("interrupted by {} before the page was written; nothing was written",
                           StopSignals::Name(signal)),
               StopSignals::ExitStatus(signal));
  }
  switch (page->MoveToTarget(problem)) {
    case PageFile::Commit::Done: return 0;
    case PageFile::Commit::Refused: return refuse(problem);
    case PageFile::Commit::Failed: break;
  }
  return say(problem, 1);
}

CLI::App* AddReportSubcommand(CLI::App& app, ReportCommandArgs& args) {
  CLI::App* report = app.add_subcommand(
      "report", "Play seeded sessions (or read traces) and write one HTML page of what the SDK did to the player");
  CLI::Option* traces = report->add_option(
      "--trace", args.traces,
      fmt::format("Read these traces of chapak sim (one session each; regular files of at most {}) instead of "
                  "playing sessions",
                  JsonFile::SizeText(TraceReader::kMaxBytes)));
  const auto runOnly = [&](CLI::Option* option) { option->excludes(traces); };
  runOnly(report->add_option("--sessions", args.sessions, "Sessions to play per variant, each a fresh launch on a new data folder"));
  runOnly(report->add_option("--matches", args.matches, "Finished matches per session"));
  AddSeedOption(report, [&args](std::uint64_t seed) { args.seed = seed; },
                "Seed of the first session; the next sessions take the next seeds");
  runOnly(report->get_option("--seed"));
  runOnly(report->add_option("--bot", args.bot, BotStrategy::Usage()));
  runOnly(report->add_option("--mode", args.mode, "single | online: the mode the bot starts on the menu"));
  runOnly(report->add_option("--services", args.servicesPath, "Scenario of the outside-service stand-ins (JSON)"));
  runOnly(report->add_option("--baseline", args.baseline,
                             "defaults | live | FILE: the remote values every session starts from (default live: "
                             "the shipped assets/remote_values.json, as chapak play uses)"));
  runOnly(report->add_option("--remote-config", args.remoteConfigPath,
                             "Remote values (JSON object) set over the baseline's for every session"));
  runOnly(report->add_option("--sweep", args.sweep,
                             "KEY=V1,V2,...: play the sessions once per value of this remote key, set over the "
                             "baseline, and compare each with the baseline; KEY mode compares single and online"));
  runOnly(report->add_flag("--compare-modes", args.compareModes, "The same as --sweep mode=single,online"));
  runOnly(report->add_option("--jobs", args.jobs, "Sessions played at once, 1 or more (default: one per core; the page does not depend on it)"));
  runOnly(report->add_option("--keep-traces", args.keepDir,
                             "Keep every session's data folder, trace and output in this new or empty folder"));
  report->add_option("--quit-chance", args.quitChance,
                     "Player patience (off by default): the chance, from 0 to 1, that the player ends the session "
                     "after each interruption; named on the page when on");
  report->add_option("-o,--output", args.output, "The HTML page to write (a new path or a regular file)")->required();
  return report;
}

std::string ThisProgram(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : self.string();
}
