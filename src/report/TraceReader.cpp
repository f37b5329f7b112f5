#include "report/TraceReader.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "report/SessionStats.h"

TraceReader::Result TraceReader::Read(const std::string& path, SessionStats& stats) {
  Result result;
  std::ifstream in(path, std::ios::binary);
  if (!in) return result;
  result.opened = true;
  std::string text;
  while (std::getline(in, text)) {
    ++result.lines;
    if (text.empty()) continue;
    nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
      if (result.skipped++ == 0) result.firstSkipped = result.lines;
      continue;
    }
    stats.Add(line);
  }
  stats.Finish();
  return result;
}
