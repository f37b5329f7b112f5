#pragma once
// ReportPage: writes the report as one HTML file that opens offline: the three chart libraries
// inlined, every chart's Vega-Lite definition with its data, the table of numbers under each
// chart, and the command that makes the same page again. The data is also in one JSON block
// (id "chapak-report-data") for tools. ReportCommand calls Write once.
#include <string>
#include <vector>

#include "report/ReportChart.h"
#include "report/VegaLibraries.h"

class ReportPage {
public:
  struct Content {
    std::string summary;  // one paragraph: what was run or read
    std::string command;  // the command that reproduces the page
    std::vector<std::string> notes;
    std::vector<ReportChart> charts;
  };

  static std::string Html(const Content& content, const VegaLibraries& libraries);
  // False with `error` when the file cannot be written.
  static bool Write(const std::string& path, const Content& content, const VegaLibraries& libraries,
                    std::string& error);
};
