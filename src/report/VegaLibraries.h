#pragma once
// VegaLibraries: the minified builds of vega, vega-lite and vega-embed that the report page
// inlines, read from the npm folder the install script fills (tools/report/node_modules, or the
// folder CHAPAK_REPORT_LIBS names). ReportCommand loads them before it runs any session.
#include <optional>
#include <string>

struct VegaLibraries {
  std::string vega;
  std::string vegaLite;
  std::string vegaEmbed;

  // The folder to read from: CHAPAK_REPORT_LIBS if set, else the project's own.
  static std::string DefaultDir();
  // Nothing, with `error` saying what is missing and how to get it, when a build cannot be read.
  static std::optional<VegaLibraries> Load(const std::string& dir, std::string& error);
};
