/*
 * Turns the --bot option's text into a BotStrategy and back. Parse splits the text at '+', takes
 * the first part as the strategy and hands the rest one by one to ReadChoice, which checks the
 * number and stores it in the strategy's choices. The first bad part ends the parse with a message
 * in `error`, and no half-read strategy is returned. ToString writes the same grammar, so its text
 * can be parsed again.
 */
#include "sim/BotStrategy.h"

#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace {
// A number of `text` in [min, max], or nothing.
std::optional<double> NumberIn(const std::string& text, double min, double max) {
  // from_chars takes no leading space or plus sign. The end check refuses trailing text such as
  // "0.5x", and isfinite is needed for "nan", which would pass both range comparisons.
  double value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < min || value > max)
    return std::nullopt;
  return value;
}

// Keeps empty parts and returns at least one part, so Parse may call front() even on empty text.
// "random+" gives "random" and "", and ReadChoice then refuses the empty one.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

constexpr double kMaxLingerSeconds = 600;

// Reads one "+name:value" choice into `choices`; false with `error` set when it is not one.
bool ReadChoice(const std::string& whole, const std::string& choice, BotStrategy::Choices& choices,
                std::string& error) {
  const std::size_t colon = choice.find(':');
  const std::string name = choice.substr(0, colon);
  // Without a colon the value is empty, which NumberIn refuses, so a bare "hint" gets the message
  // that asks for a probability.
  const std::string value = colon == std::string::npos ? "" : choice.substr(colon + 1);
  double* target = nullptr;
  double max = 1;
  if (name == "hint") target = &choices.hint;
  if (name == "revive") target = &choices.revive;
  if (name == "unlock") target = &choices.unlock;
  // Only linger raises `max` above 1, and the error text below relies on that to tell seconds from
  // probabilities.
  if (name == "linger") target = &choices.linger, max = kMaxLingerSeconds;
  if (!target) {
    error = fmt::format("--bot '{}': '{}' is not a choice: use hint:P, revive:P, unlock:P or linger:S", whole, choice);
    return false;
  }
  const std::optional<double> number = NumberIn(value, 0, max);
  if (!number) {
    error = max == 1 ? fmt::format("--bot '{}': {} needs a probability from 0 to 1, e.g. {}:0.5", whole, name, name)
                     : fmt::format("--bot '{}': linger needs seconds from 0 to {}, e.g. linger:4", whole, max);
    return false;
  }
  *target = *number;
  return true;
}
}  // namespace

const char* BotStrategy::Usage() {
  return "perfect | random | mistakes:P (P from 0 to 1), optionally followed by choices the bot then makes:\n"
         "+hint:P (press the hint first on a turn, a rewarded video once no free hint is left),\n"
         "+revive:P (revive by video on a fail screen), +unlock:P (unlock a locked character by video\n"
         "on the selection screen), +linger:S (stay S seconds on the win screen before Next);\n"
         "e.g. mistakes:0.2+hint:0.3+revive:0.5+unlock:1+linger:4";
}

std::optional<BotStrategy> BotStrategy::Parse(const std::string& text, std::string& error) {
  const std::vector<std::string> parts = Split(text, '+');
  const std::string& base = parts.front();
  BotStrategy strategy;
  const std::string prefix = "mistakes:";
  if (base == "perfect") {
    strategy.kind = Kind::Perfect;
  } else if (base == "random") {
    strategy.kind = Kind::Random;
  } else if (base.rfind(prefix, 0) == 0) {
    const std::optional<double> p = NumberIn(base.substr(prefix.size()), 0, 1);
    if (!p) {
      error = fmt::format("--bot '{}': the mistake probability must be a number from 0 to 1, e.g. mistakes:0.1", text);
      return std::nullopt;
    }
    strategy.kind = Kind::Mistakes;
    strategy.mistakeProbability = *p;
  } else {
    error = fmt::format("--bot '{}' is not a strategy: use perfect, random or mistakes:P (P from 0 to 1)", text);
    return std::nullopt;
  }
  // Part 0 is the strategy itself. A choice given twice keeps its last value: hint:0.2+hint:0.5
  // leaves 0.5.
  for (std::size_t i = 1; i < parts.size(); ++i)
    if (!ReadChoice(text, parts[i], strategy.choices, error)) return std::nullopt;
  return strategy;
}

std::string BotStrategy::ToString() const {
  std::string text = "perfect";
  if (kind == Kind::Random) text = "random";
  if (kind == Kind::Mistakes) text = fmt::format("mistakes:{}", mistakeProbability);
  // A choice at 0 is left out because that is its default, so parsing the text again gives equal
  // choices.
  if (choices.hint > 0) text += fmt::format("+hint:{}", choices.hint);
  if (choices.revive > 0) text += fmt::format("+revive:{}", choices.revive);
  if (choices.unlock > 0) text += fmt::format("+unlock:{}", choices.unlock);
  if (choices.linger > 0) text += fmt::format("+linger:{}", choices.linger);
  return text;
}
