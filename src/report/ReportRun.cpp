/*
 * Runs the program's simulation for each pair of variant and seed and gathers the results into the
 * variants. Run first lays out a work folder with one remote config per variant and one folder per
 * session, and queues a job for each session. SessionPool then runs the jobs, and only after it
 * returns are the exit codes checked and the traces read, in job order. The lists of jobs, plans
 * and outcomes share one index, which is how an outcome finds its session.
 */
#include "report/ReportRun.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "report/ProgressLine.h"
#include "report/SessionPool.h"
#include "report/TraceReader.h"

namespace fs = std::filesystem;

namespace {
// Where the job at the same index belongs: the position of its variant, its seed, and the folder
// with its log and trace.
struct Planned {
  std::size_t variant;
  std::uint64_t seed;
  fs::path folder;
};

// No path means an empty object, so the caller can add keys either way; nullopt means `error` is
// set.
std::optional<nlohmann::ordered_json> ReadRemoteConfig(const std::string& path, std::string& error) {
  if (path.empty()) return nlohmann::ordered_json::object();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("--remote-config '{}' cannot be read", path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, a syntax error yields a discarded value, which the next test
  // catches together with valid JSON that is no object, such as a list.
  auto config = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (config.is_discarded() || !config.is_object()) {
    error = fmt::format("--remote-config '{}' is not a JSON object of remote keys and values", path);
    return std::nullopt;
  }
  return config;
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// The work folder: the one asked for (new or empty, so nothing of the caller's is overwritten)
// or a new temporary one.
std::optional<fs::path> MakeWorkFolder(const std::string& keepDir, std::string& error) {
  std::error_code ec;
  if (!keepDir.empty()) {
    if (fs::exists(keepDir, ec) && !fs::is_empty(keepDir, ec)) {
      error = fmt::format("--keep-traces '{}' is not empty: name a new or empty folder", keepDir);
      return std::nullopt;
    }
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    fs::create_directories(keepDir, ec);
    if (ec) {
      error = fmt::format("--keep-traces '{}' cannot be created: {}", keepDir, ec.message());
      return std::nullopt;
    }
    return fs::path(keepDir);
  }
  // mkdtemp creates the folder and overwrites the six X in place, so the string must be writable
  // and holds the real name afterwards.
  std::string pattern = (fs::temp_directory_path(ec) / "chapak-report-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = fmt::format("cannot create a temporary folder '{}': {}", pattern, std::strerror(errno));
    return std::nullopt;
  }
  return fs::path(pattern);
}

std::string LogTail(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string tail;
  // At most the last five lines: with 12 lines it starts at index 7. The size test keeps the
  // unsigned subtraction from wrapping on a short log, and a log that cannot be opened gives an
  // empty tail.
  for (std::size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i) tail += "\n  " + lines[i];
  return tail;
}

std::string Describe(const SessionPool::Outcome& outcome) {
  if (!outcome.failure.empty()) return outcome.failure;
  if (outcome.signal != 0) return fmt::format("ended by signal {} ({})", outcome.signal, strsignal(outcome.signal));
  return fmt::format("exit code {}", outcome.exitCode);
}
}  // namespace

// BadInput is returned before any session starts, SessionFailed at the first session in job order
// that failed or left no trace. `variants` is complete only with Done.
ReportRun::Status ReportRun::Run(const Options& options, std::vector<ReportVariant>& variants, int progressFd,
                                 std::string& error) {
  const auto base = ReadRemoteConfig(options.remoteConfigPath, error);
  if (!base) return Status::BadInput;
  const auto work = MakeWorkFolder(options.keepDir, error);
  if (!work) return Status::BadInput;

  const std::vector<std::string> values = options.sweep ? options.sweep->values : std::vector<std::string>{""};
  variants.clear();
  std::vector<Planned> planned;
  std::vector<SessionPool::Job> jobs;
  for (std::size_t v = 0; v < values.size(); ++v) {
    ReportVariant variant;
    variant.value = values[v];
    variant.label = options.sweep ? options.sweep->key + "=" + values[v] : "all sessions";
    const fs::path folder = *work / fmt::format("variant-{}", v + 1);
    fs::create_directories(folder);
    // A fresh copy, so one variant's changes do not reach the next. The logging key is filled in
    // only if the caller's file lacks it, while the swept key is set last and wins over both. Its
    // value is stored as a JSON string, even when it looks like a number.
    nlohmann::ordered_json config = *base;
    if (!config.contains("SDKEnableLogs")) config["SDKEnableLogs"] = true;
    if (options.sweep) config[options.sweep->key] = values[v];
    const fs::path configPath = folder / "remote-config.json";
    if (!WriteText(configPath, config.dump(2) + "\n")) {
      error = fmt::format("cannot write '{}'", configPath.string());
      return Status::BadInput;
    }
    for (int i = 0; i < options.sessions; ++i) {
      // Each variant gets the same seeds, so they differ only in the swept key: seed 100 with 3
      // sessions gives 100, 101 and 102.
      const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
      const fs::path session = folder / fmt::format("seed-{}", seed);
      fs::create_directories(session / "data");
      std::vector<std::string> argv{options.program, "sim", "--seed", std::to_string(seed), "--matches",
                                    std::to_string(options.matches), "--bot", options.bot, "--mode", options.mode,
                                    "--data-dir", (session / "data").string(), "--trace",
                                    (session / "trace.jsonl").string(), "--remote-config", configPath.string()};
      if (!options.servicesPath.empty()) {
        argv.push_back("--services");
        argv.push_back(options.servicesPath);
      }
      // These three lists must grow together: the results are matched to jobs by index, and to a
      // variant's sessions by position.
      jobs.push_back({std::move(argv), (session / "sim.log").string()});
      planned.push_back({v, seed, session});
      variant.sessions.push_back({fmt::format("seed {}", seed), std::nullopt, {}});
    }
    variants.push_back(std::move(variant));
  }

  ProgressLine line(progressFd, jobs.size());
  line.Update(0);
  const auto outcomes = SessionPool::Run(jobs, options.jobs, [&](std::size_t done) { line.Update(done); });
  line.Finish();

  Status status = Status::Done;
  for (std::size_t j = 0; j < jobs.size() && status == Status::Done; ++j) {
    const Planned& p = planned[j];
    // The offset from the first seed is the session's position: with a first seed of 100, seed 102
    // is at index 2.
    ReportSession& session = variants[p.variant].sessions[static_cast<std::size_t>(p.seed - options.seed)];
    // 1: the run stalled before its last match; what it played still counts.
    if (!outcomes[j].Exited(0) && !outcomes[j].Exited(1)) {
      error = fmt::format("the session with seed {} ({}) failed: {}; its output ends:{}", p.seed,
                          variants[p.variant].label, Describe(outcomes[j]), LogTail(p.folder / "sim.log"));
      status = Status::SessionFailed;
      break;
    }
    session.finished = outcomes[j].Exited(0);
    const auto read = TraceReader::Read((p.folder / "trace.jsonl").string(), session.stats);
    if (!read.opened) {
      error = fmt::format("the session with seed {} wrote no trace '{}'", p.seed, (p.folder / "trace.jsonl").string());
      status = Status::SessionFailed;
    }
  }
  // Runs after a failed session as well, so the log lines had to be copied into `error` before
  // this. The error code overload keeps a failed removal from throwing or changing the status.
  if (options.keepDir.empty()) {
    std::error_code ec;
    fs::remove_all(*work, ec);
  }
  return status;
}
