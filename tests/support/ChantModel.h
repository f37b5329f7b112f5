#pragma once
// ChantModel: the chant rule written down independently of the round engine, for checking a
// match's `speech` lines and for a scripted player that knows what to say. Phase N is N count
// words, N "Pani Mai Gai", N "Chapak"; turns pass round the remaining seats without resetting;
// a removal restarts from phase 1 with the seat after the removed one; a revive restarts from
// phase 1 with the seat after the player.
#include <algorithm>
#include <cstddef>
#include <vector>

struct ChantModel {
  struct Turn {
    int seat;   // index in the original seating
    int due;    // word index
    int count;  // phase
  };

  std::vector<int> remaining;
  std::size_t next = 0;
  int phase = 1, stage = 0, said = 0;

  explicit ChantModel(int seats) {
    for (int i = 0; i < seats; ++i) remaining.push_back(i);
  }

  Turn Expected() const { return {remaining[next], stage, phase}; }

  void Advance() {
    next = (next + 1) % remaining.size();
    if (++said < phase) return;
    said = 0;
    if (++stage < 3) return;
    stage = 0;
    ++phase;
  }

  void Remove(int seat) {
    auto it = std::find(remaining.begin(), remaining.end(), seat);
    const auto at = static_cast<std::size_t>(it - remaining.begin());
    remaining.erase(it);
    next = at % remaining.size();
    Restart();
  }

  void Restart() { phase = 1, stage = 0, said = 0; }
};
