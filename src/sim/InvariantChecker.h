#pragma once
// InvariantChecker: watches a simulator run for states the game must never reach, from the
// trace lines it hears and from the bus between two loads of the gameplay scene:
//   - the coin balance is never stored below 0;
//   - the stored level number never goes down (a wipe of the whole store starts over);
//   - every change reaches the store's file (the first one that does not is reported);
//   - no two turns start less than the post-word pause apart (two turn starts pending at once
//     in the round engine show up exactly so: two characters speaking on top of each other);
//   - once the gameplay scene is unloaded, every bus channel is back to zero subscribers, except
//     the ads and analytics channels the two long-lived bridges hold, which must be as they were
//     before the first gameplay scene was built.
// SimRunner feeds it; each violation is kept as one line of text.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/Trace.h"

class InvariantChecker {
public:
  // Shortest game time between two turn starts: the pause after a heard word.
  static constexpr double kMinTurnGap = 0.5;

  void Observe(const Trace::Fields& line);
  // Call as the gameplay scene's builder starts: the previous scene is already gone.
  void BeforeGamePlayBuild();

  const std::vector<std::string>& Problems() const { return problems_; }

private:
  void Fail(std::string problem);
  static bool IsBridgeChannel(const std::string& name);

  int highestLevel_ = 0;
  bool savingFailed_ = false;
  double lastSpeech_ = -1;
  bool haveBaseline_ = false;
  std::map<std::string, std::size_t> bridgeBaseline_;
  std::vector<std::string> problems_;
};
