#pragma once
// ReportVariant: the sessions of one setting of the report (one value of a sweep, or the only
// setting), each with the figures its trace gave. ReportRun fills them; ReportCharts reads them.
#include <optional>
#include <string>
#include <vector>

#include "report/SessionStats.h"

struct ReportSession {
  std::string label;        // "seed 3", or the trace file's name
  std::optional<bool> finished;  // it played all its matches; unknown for a trace read back
  SessionStats stats;
};

struct ReportVariant {
  std::string label;  // "AdDelayInterstitial=20", or "all sessions"
  std::string value;  // the sweep value; empty without a sweep
  std::vector<ReportSession> sessions;
};
