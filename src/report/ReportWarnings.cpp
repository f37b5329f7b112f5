#include "report/ReportWarnings.h"

#include <map>

#include <fmt/format.h>

#include "platform/Log.h"

namespace {
struct Kind {
  std::string text;
  int sessions = 0;
  int times = 0;
};

std::string Where(const ReportVariant& variant, const ReportSession& session, bool several) {
  return several ? fmt::format("{} ({})", session.label, variant.label) : session.label;
}
}  // namespace

std::vector<std::string> ReportWarnings::Of(const std::vector<ReportVariant>& variants) {
  std::vector<std::string> warnings;
  const bool several = variants.size() > 1;
  std::vector<Kind> kinds;  // in the order they first appear
  std::map<std::string, std::size_t> kindOf;
  int sessions = 0;
  int stalled = 0;
  int foreign = 0;
  for (const ReportVariant& variant : variants) {
    for (const ReportSession& session : variant.sessions) {
      ++sessions;
      stalled += session.finished == false ? 1 : 0;
      foreign += session.stats.ForeignCurrencyPayments();
      if (session.skippedLines > 0)
        warnings.push_back(fmt::format("The trace of {}: {} of {} lines are not JSON objects (the first is line {}) "
                                       "and are left out.",
                                       Where(variant, session, several), session.skippedLines, session.lines,
                                       session.firstSkipped));
      std::map<std::string, int> here;
      std::vector<std::string> order;
      for (const std::string& text : session.fallbacks)
        if (here[text]++ == 0) order.push_back(text);
      for (const std::string& text : order) {
        auto [it, added] = kindOf.try_emplace(text, kinds.size());
        if (added) kinds.push_back({text, 0, 0});
        ++kinds[it->second].sessions;
        kinds[it->second].times += here[text];
      }
    }
  }
  if (stalled > 0)
    warnings.push_back(fmt::format("{} of {} sessions stalled before their last match; what they played is counted.",
                                   stalled, sessions));
  if (foreign > 0)
    warnings.push_back(fmt::format("{} paid events were in another currency than US dollars and are left out of the "
                                   "revenue figures.",
                                   foreign));
  for (std::size_t i = 0; i < kinds.size() && i < kMaxKinds; ++i)
    warnings.push_back(fmt::format("{} of {} sessions logged ({}): {}", kinds[i].sessions, sessions,
                                   kinds[i].times == 1 ? std::string("once") : fmt::format("{} times", kinds[i].times),
                                   Log::Shorten(kinds[i].text, 240)));
  if (kinds.size() > kMaxKinds)
    warnings.push_back(fmt::format("… and {} more kinds of error line; the sessions' output has them all "
                                   "(--keep-traces).",
                                   kinds.size() - kMaxKinds));
  return warnings;
}
