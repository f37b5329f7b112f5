#pragma once
// BotStrategy: how a simulator bot answers on its turn, parsed from the --bot option.
// `perfect` presses the right word; `random` presses any offered word, and on the outcome screens
// any offered button; `mistakes:P` presses a wrong word with probability P, else the right one.
#include <optional>
#include <string>

class BotStrategy {
public:
  enum class Kind { Perfect, Random, Mistakes };

  Kind kind = Kind::Perfect;
  double mistakeProbability = 0;  // Mistakes only, in [0, 1]

  // Nothing, with `error` saying what is wrong, when `text` is not a strategy.
  static std::optional<BotStrategy> Parse(const std::string& text, std::string& error);
  std::string ToString() const;
};
