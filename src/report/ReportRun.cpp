#include "report/ReportRun.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/JsonFile.h"
#include "report/PlayerPatience.h"
#include "report/ProgressLine.h"
#include "report/RemoteKeyTable.h"
#include "report/SessionPool.h"
#include "report/StopSignals.h"
#include "report/TraceReader.h"
#include "report/WorkQueue.h"

namespace fs = std::filesystem;

namespace {
struct Planned {
  std::size_t variant;
  std::size_t session;
  fs::path folder;
};

// The largest session output read back for its error lines.
constexpr std::size_t kMaxOutputBytes = std::size_t{16} << 20;
constexpr const char* kErrorPrefix = "error: ";

// A remote value as the services read it: a text as it stands, a bool or a number as JSON.
std::string ValueText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// Where the sessions' scratch folders go: TMPDIR when it is set; else the shared-memory file
// system when it has room; else the system's temporary folder. Each folder is read once and
// removed as its session ends, so only a few exist at a time, and a session's store, which syncs
// to disk as it saves, is thrown away with it: a disk under them only slows the sessions down.
fs::path ScratchParent() {
  constexpr unsigned long long kRoomNeeded = 256ull << 20;
  const char* tmpdir = std::getenv("TMPDIR");
  std::error_code ec;
  if (!(tmpdir && *tmpdir)) {
    struct statvfs shm {};
    if (::statvfs("/dev/shm", &shm) == 0 && ::access("/dev/shm", W_OK | X_OK) == 0 &&
        static_cast<unsigned long long>(shm.f_bavail) * shm.f_frsize >= kRoomNeeded && fs::is_directory("/dev/shm", ec))
      return "/dev/shm";
  }
  return fs::temp_directory_path(ec);
}

// The work folder: the one asked for (new or empty, checked before) or a new temporary one.
std::optional<fs::path> MakeWorkFolder(const std::string& keepDir, std::string& error) {
  std::error_code ec;
  if (!keepDir.empty()) {
    fs::create_directories(keepDir, ec);
    if (ec) {
      error = fmt::format("--keep-traces '{}' cannot be created: {}", keepDir, ec.message());
      return std::nullopt;
    }
    return fs::path(keepDir);
  }
  std::string pattern = (ScratchParent() / "chapak-report-XXXXXX").string();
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

// The error lines of a session's output: each says what was wrong and the fallback it took.
std::vector<std::string> Fallbacks(const fs::path& log) {
  std::string problem;
  const std::optional<std::string> text = JsonFile::ReadText(log.string(), kMaxOutputBytes, problem);
  std::vector<std::string> errors;
  if (!text) return errors;
  std::size_t from = 0;
  while (from < text->size()) {
    const std::size_t end = std::min(text->find('\n', from), text->size());
    if (text->compare(from, std::strlen(kErrorPrefix), kErrorPrefix) == 0)
      errors.push_back(text->substr(from + std::strlen(kErrorPrefix), end - from - std::strlen(kErrorPrefix)));
    from = end + 1;
  }
  return errors;
}

std::string Describe(const SessionPool::Outcome& outcome) {
  if (!outcome.failure.empty()) return outcome.failure;
  if (outcome.signal != 0) return fmt::format("ended by signal {} ({})", outcome.signal, strsignal(outcome.signal));
  return fmt::format("exit code {}", outcome.exitCode);
}

// The remote values of the baseline's sessions: its own, with the SDK's log switched on unless
// they say otherwise, since the pacing windows are read from it.
nlohmann::json BaselineConfig(const ReportRun::Options& options) {
  nlohmann::json config = options.baseline;
  if (!config.contains("SDKEnableLogs")) config["SDKEnableLogs"] = true;
  return config;
}

// Removes the temporary work folder, and says what became of it.
std::string CleanUp(const fs::path& work, const std::string& keepDir) {
  if (!keepDir.empty()) return fmt::format("kept the sessions' folders in '{}'", keepDir);
  std::error_code ec;
  fs::remove_all(work, ec);
  if (ec) return fmt::format("could not remove the temporary folder '{}': {}", work.string(), ec.message());
  return fmt::format("removed the temporary folder '{}'", work.string());
}

}  // namespace

std::vector<ReportVariant> ReportRun::Plan(const Options& options) {
  std::vector<ReportVariant> variants;
  if (!options.sweep) {
    variants.push_back({"all sessions", "", true, options.mode, {}});
    return variants;
  }
  const Sweep& sweep = *options.sweep;
  const RemoteKeyTable keys;
  const nlohmann::json config = BaselineConfig(options);
  // The baseline's own value of the swept key: the one it sets, or else the key's default.
  std::optional<std::string> own;
  bool byDefault = false;
  if (sweep.OfMode()) {
    own = options.mode;
  } else if (config.contains(sweep.key)) {
    own = ValueText(config[sweep.key]);
  } else {
    own = keys.Default(sweep.key);
    byDefault = own.has_value();
  }
  const auto isOwn = [&](const std::string& value) {
    return own && (sweep.OfMode() ? value == *own : keys.Same(sweep.key, value, *own));
  };
  if (std::none_of(sweep.values.begin(), sweep.values.end(), isOwn)) {
    std::string label = fmt::format("baseline ({}={})", sweep.key, own.value_or(""));
    if (byDefault) label = fmt::format("baseline ({} not set: {} by default)", sweep.key, *own);
    if (!own) label = fmt::format("baseline ({} not set)", sweep.key);
    variants.push_back({label, "", true, options.mode, {}});
  }
  for (const std::string& value : sweep.values) {
    const bool baseline = isOwn(value);
    const char* note = !baseline ? "" : byDefault ? " (baseline: not set, the default)" : " (baseline)";
    variants.push_back({fmt::format("{}={}{}", sweep.key, value, note), value, baseline,
                        sweep.OfMode() ? value : options.mode, {}});
  }
  return variants;
}

ReportRun::Status ReportRun::Run(const Options& options, StopSignals& stop, std::vector<ReportVariant>& variants,
                                 int progressFd, std::string& message) {
  const auto work = MakeWorkFolder(options.keepDir, message);
  if (!work) return Status::CannotStart;

  variants = Plan(options);
  std::vector<Planned> planned;
  std::vector<SessionPool::Job> jobs;
  for (std::size_t v = 0; v < variants.size(); ++v) {
    ReportVariant& variant = variants[v];
    const fs::path folder = *work / fmt::format("variant-{}", v + 1);
    // The baseline's own value is played as the baseline's sessions are, without the key set.
    nlohmann::json config = BaselineConfig(options);
    if (options.sweep && !options.sweep->OfMode() && !variant.baseline) config[options.sweep->key] = variant.value;
    const fs::path configPath = folder / "remote-config.json";
    std::error_code ec;
    if (!fs::create_directories(folder, ec) || !WriteText(configPath, config.dump(2) + "\n")) {
      message = fmt::format("cannot write '{}'; {}", configPath.string(), CleanUp(*work, options.keepDir));
      return Status::CannotStart;
    }
    for (int i = 0; i < options.sessions; ++i) {
      const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
      const fs::path session = folder / fmt::format("seed-{}", seed);
      std::vector<std::string> argv{options.program, "sim", "--seed", std::to_string(seed), "--matches",
                                    std::to_string(options.matches), "--bot", options.bot, "--mode", variant.mode,
                                    "--data-dir", (session / "data").string(), "--trace",
                                    (session / "trace.jsonl").string(), "--remote-config", configPath.string()};
      if (!options.servicesPath.empty()) {
        argv.push_back("--services");
        argv.push_back(options.servicesPath);
      }
      jobs.push_back({std::move(argv), session.string(), (session / "sim.log").string()});
      planned.push_back({v, static_cast<std::size_t>(i), session});
      ReportSession entry;
      entry.label = fmt::format("seed {}", seed);
      entry.seed = seed;
      variant.sessions.push_back(std::move(entry));
    }
  }

  // Each session's trace and output are read as it ends, while the others still run, and then its
  // folder goes (unless kept); what they say is taken in job order below, so the first failing
  // session is the one named, however many ran at once. A session that did not exit by itself
  // keeps its folder for its output's tail.
  struct Read {
    TraceReader::Result trace;
    std::vector<std::string> fallbacks;
  };
  std::vector<Read> reads(jobs.size());
  WorkQueue readers(std::min<int>(options.jobs, static_cast<int>(jobs.size())), [&](std::size_t j) {
    const Planned& p = planned[j];
    ReportSession& session = variants[p.variant].sessions[p.session];
    PlayerPatience patience(options.quitChance, session.seed);
    reads[j].trace = TraceReader::Read((p.folder / "trace.jsonl").string(), session.stats, patience);
    reads[j].fallbacks = Fallbacks(p.folder / "sim.log");
    std::error_code ec;
    if (options.keepDir.empty()) fs::remove_all(p.folder, ec);
  });
  ProgressLine line(progressFd, jobs.size());
  line.Update(0);
  std::size_t ended = 0;
  const auto outcomes = SessionPool::Run(jobs, options.jobs, stop, [&](std::size_t j, const SessionPool::Outcome& outcome) {
    line.Update(++ended);
    if (outcome.Exited(0) || outcome.Exited(1)) readers.Post(j);
  });
  line.Finish();
  if (stop.Received()) readers.Drop();
  else readers.Finish();

  Status status = Status::Done;
  for (std::size_t j = 0; j < jobs.size() && status == Status::Done && !stop.Received(); ++j) {
    const Planned& p = planned[j];
    ReportSession& session = variants[p.variant].sessions[p.session];
    // 1: the run stalled before its last match; what it played still counts.
    if (!outcomes[j].Exited(0) && !outcomes[j].Exited(1)) {
      message = fmt::format("the session with seed {} ({}) failed: {}; its output ends:{}", session.seed,
                            variants[p.variant].label, Describe(outcomes[j]), LogTail(p.folder / "sim.log"));
      status = Status::SessionFailed;
      break;
    }
    session.finished = outcomes[j].Exited(0);
    const TraceReader::Result& read = reads[j].trace;
    if (!read.problem.empty()) {
      message = fmt::format("the trace of the session with seed {} ('{}') {}", session.seed,
                            (p.folder / "trace.jsonl").string(), read.problem);
      status = Status::SessionFailed;
      break;
    }
    session.leftAfter = read.leftAfter;
    session.lines = read.lines;
    session.skippedLines = read.skipped;
    session.firstSkipped = read.firstSkipped;
    session.fallbacks = std::move(reads[j].fallbacks);
  }
  if (const int signal = stop.Received()) {
    message = fmt::format("interrupted by {}: stopped the sessions; {}", StopSignals::Name(signal), CleanUp(*work, options.keepDir));
    return Status::Interrupted;
  }
  if (options.keepDir.empty()) CleanUp(*work, options.keepDir);
  return status;
}
