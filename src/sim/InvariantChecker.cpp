#include "sim/InvariantChecker.h"

#include <fmt/format.h>

#include "core/Static_Events.h"
#include "progression/save/Keys.h"

namespace {
constexpr std::size_t kMaxProblems = 50;  // a broken run would otherwise repeat itself for hours

double TimeOf(const Trace::Fields& line) { return line.value("t", 0.0); }
}  // namespace

void InvariantChecker::Observe(const Trace::Fields& line) {
  const std::string& kind = line["kind"].get_ref<const std::string&>();
  if (kind == "store") {
    const std::string& op = line["op"].get_ref<const std::string&>();
    if (line.contains("saved") && !savingFailed_) {
      savingFailed_ = true;
      Fail(fmt::format("t={:.2f}: the store could not save the change of '{}'; later progress is kept for this "
                       "run only until it can",
                       TimeOf(line), line.value("key", std::string("every preference"))));
    }
    if (op == "delete_all") {
      highestLevel_ = 0;
      return;
    }
    if (op != "set" || !line["value"].is_number_integer()) return;
    const std::string& key = line["key"].get_ref<const std::string&>();
    const int value = line["value"].get<int>();
    if (key == Keys::Currency && value < 0)
      Fail(fmt::format("t={:.2f}: the coin balance was stored as {}", TimeOf(line), value));
    if (key == Keys::Level) {
      if (value < highestLevel_)
        Fail(fmt::format("t={:.2f}: the level went down from {} to {}", TimeOf(line), highestLevel_, value));
      else
        highestLevel_ = value;
    }
  } else if (kind == "speech") {
    const double t = TimeOf(line);
    if (lastSpeech_ >= 0 && t - lastSpeech_ < kMinTurnGap - 1e-6)
      Fail(fmt::format("t={:.2f}: a turn started {:.3f} s after the previous one: two turn starts were pending", t,
                       t - lastSpeech_));
    lastSpeech_ = t;
  } else if (kind == "scene") {
    lastSpeech_ = -1;
  }
}

bool InvariantChecker::IsBridgeChannel(const std::string& name) {
  return name.rfind("AdsEvents.", 0) == 0 || name.rfind("AnalyticsEvents.", 0) == 0;
}

void InvariantChecker::BeforeGamePlayBuild() {
  std::vector<std::string> leaks;
  std::map<std::string, std::size_t> bridges;
  Static_Events::Get().VisitChannels([&](std::string_view channel, std::size_t subscribers) {
    const std::string name(channel);
    if (IsBridgeChannel(name))
      bridges[name] = subscribers;
    else if (subscribers != 0)
      leaks.push_back(fmt::format("{} ({})", name, subscribers));
  });
  if (!leaks.empty())
    Fail(fmt::format("after the gameplay scene was unloaded these channels still had subscribers: {}",
                     fmt::join(leaks, ", ")));
  if (!haveBaseline_) {
    bridgeBaseline_ = std::move(bridges);
    haveBaseline_ = true;
    return;
  }
  for (const auto& [name, count] : bridges)
    if (count != bridgeBaseline_[name])
      Fail(fmt::format("after the gameplay scene was unloaded {} had {} subscribers instead of the bridges' {}", name,
                       count, bridgeBaseline_[name]));
}

void InvariantChecker::Fail(std::string problem) {
  if (problems_.size() < kMaxProblems) problems_.push_back(std::move(problem));
}
