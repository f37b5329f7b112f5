#pragma once
// AudioClip: one sound with a known duration, shared by the sources that play it. `path` names
// the file the window front end plays (empty for clips made in code); headless runs only use
// the duration.
#include <memory>
#include <string>

struct AudioClip {
  std::string name;
  double duration = 0;  // seconds
  std::string path;

  static std::shared_ptr<AudioClip> Make(std::string name, double duration, std::string path = {});
};
