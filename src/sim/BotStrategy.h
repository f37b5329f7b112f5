#pragma once
// BotStrategy: how a simulator bot answers on its turn, parsed from the --bot option.
// `perfect` presses the right word; `random` presses any offered word, and on the outcome screens
// any offered button; `mistakes:P` presses a wrong word with probability P, else the right one.
//
// Choices a player may also make can be added, each as "+name:value" after the strategy
// (`mistakes:0.2+hint:0.3+revive:0.5+unlock:1+linger:4`). Without them the bot never makes them:
//   hint:P    on its turn, while the hint control can be pressed, press it first with probability P
//             (a free hint, or a rewarded video once the free ones are used up);
//   revive:P  on each fail screen, press Revive (a rewarded video) with probability P;
//   unlock:P  on each visit of the character selection screen, with probability P page to a
//             locked character and unlock it by video before playing;
//   linger:S  stay S seconds on the win screen, once nothing covers it, before pressing Next.
#include <optional>
#include <string>

class BotStrategy {
public:
  enum class Kind { Perfect, Random, Mistakes };

  struct Choices {
    double hint = 0;    // probability per turn
    double revive = 0;  // probability per fail screen
    double unlock = 0;  // probability per visit of the selection screen
    double linger = 0;  // seconds
    bool operator==(const Choices&) const = default;
  };

  Kind kind = Kind::Perfect;
  double mistakeProbability = 0;  // Mistakes only, in [0, 1]
  Choices choices;

  // The --bot option's help text.
  static const char* Usage();
  // Nothing, with `error` saying what is wrong, when `text` is not a strategy.
  static std::optional<BotStrategy> Parse(const std::string& text, std::string& error);
  std::string ToString() const;
};
