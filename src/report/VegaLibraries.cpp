#include "report/VegaLibraries.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace {
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !text.empty();
}
}  // namespace

std::string VegaLibraries::DefaultDir() {
  const char* dir = std::getenv("CHAPAK_REPORT_LIBS");
  return dir && *dir ? dir : CHAPAK_REPORT_LIBS_DIR;
}

std::optional<VegaLibraries> VegaLibraries::Load(const std::string& dir, std::string& error) {
  VegaLibraries libraries;
  const struct {
    const char* file;
    std::string* text;
  } builds[] = {{"vega/build/vega.min.js", &libraries.vega},
                {"vega-lite/build/vega-lite.min.js", &libraries.vegaLite},
                {"vega-embed/build/vega-embed.min.js", &libraries.vegaEmbed}};
  for (const auto& build : builds) {
    const std::string path = dir + "/" + build.file;
    if (!ReadFile(path, *build.text)) {
      error = fmt::format("the chart library '{}' cannot be read: run tools/install-deps.sh, which installs the "
                          "npm packages vega, vega-lite and vega-embed there (or set CHAPAK_REPORT_LIBS to a "
                          "node_modules folder that has them)",
                          path);
      return std::nullopt;
    }
  }
  return libraries;
}
