#pragma once
// WindowShots: where the window tests put their pictures and a quick look at what a frame drew.
// Used by the end-to-end window tests (tests/frontend/FrontEnd*).
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "frontend/FrontEnd.h"

namespace WindowShots {

// CHAPAK_SCREENSHOT_DIR, else build/screenshots next to the build trees; created if missing.
inline std::filesystem::path Dir() {
  std::filesystem::path dir;
  if (const char* env = std::getenv("CHAPAK_SCREENSHOT_DIR"); env && *env) dir = env;
  else dir = std::filesystem::path(CHAPAK_TEST_HELPERS_DIR).parent_path().parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

// Distinct colours (16 levels a channel) on a 60-pixel grid over the last frame: a blank or
// single-colour picture gives 1.
inline int DistinctColours(FrontEnd& window) {
  std::set<std::tuple<int, int, int>> colours;
  for (int x = 30; x < FrontEnd::kReferenceWidth; x += 60)
    for (int y = 30; y < FrontEnd::kReferenceHeight; y += 60)
      if (auto c = window.PixelAt({static_cast<float>(x), static_cast<float>(y)}))
        colours.insert({static_cast<int>(c->r * 16), static_cast<int>(c->g * 16), static_cast<int>(c->b * 16)});
  return static_cast<int>(colours.size());
}

}  // namespace WindowShots
