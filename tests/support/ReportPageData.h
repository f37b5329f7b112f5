#pragma once
// For the tests of `chapak report`: a file's bytes, the JSON block a report page carries and one
// chart of it, and a report run in this process against the built program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ReportCommand.h"
#include "support/FileContents.h"

namespace report_test {
inline std::string ReadAll(const std::filesystem::path& path) { return Contents(path); }

inline nlohmann::json PageData(const std::filesystem::path& page) {
  const std::string html = ReadAll(page);
  const std::string open = "<script type=\"application/json\" id=\"chapak-report-data\">";
  const std::size_t from = html.find(open);
  if (from == std::string::npos) {
    ADD_FAILURE() << page << " holds no report data";
    return nlohmann::json::object();
  }
  const std::size_t start = from + open.size();
  return nlohmann::json::parse(html.substr(start, html.find("</script>", start) - start));
}

// The chart lives as long as `data`.
inline const nlohmann::json& Chart(const nlohmann::json& data, const std::string& id) {
  for (const nlohmann::json& chart : data["charts"])
    if (chart["id"] == id) return chart;
  ADD_FAILURE() << "no chart " << id;
  static const nlohmann::json none = {{"rows", nlohmann::json::array()}};
  return none;
}

// Runs the report in this process with the built chapak as its sessions' program. Without
// `errors`, anything but exit 0 fails the test.
inline int Report(const ReportCommandArgs& args, std::string* errors = nullptr) {
  std::ostringstream err;
  const int code = RunReportCommand(args, CHAPAK_BINARY, err, false);
  if (errors) *errors = err.str();
  else EXPECT_EQ(code, 0) << err.str();
  return code;
}
}  // namespace report_test
