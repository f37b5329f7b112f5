#include "sim/BotStrategy.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

std::optional<BotStrategy> BotStrategy::Parse(const std::string& text, std::string& error) {
  if (text == "perfect") return BotStrategy{Kind::Perfect, 0};
  if (text == "random") return BotStrategy{Kind::Random, 0};
  const std::string prefix = "mistakes:";
  if (text.rfind(prefix, 0) == 0) {
    const std::string number = text.substr(prefix.size());
    double p = -1;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), p);
    if (ec == std::errc() && end == number.data() + number.size() && std::isfinite(p) && p >= 0 && p <= 1)
      return BotStrategy{Kind::Mistakes, p};
    error = fmt::format("--bot '{}': the mistake probability must be a number from 0 to 1, e.g. mistakes:0.1", text);
    return std::nullopt;
  }
  error = fmt::format("--bot '{}' is not a strategy: use perfect, random or mistakes:P (P from 0 to 1)", text);
  return std::nullopt;
}

std::string BotStrategy::ToString() const {
  switch (kind) {
    case Kind::Perfect: return "perfect";
    case Kind::Random: return "random";
    case Kind::Mistakes: return fmt::format("mistakes:{}", mistakeProbability);
  }
  return "perfect";
}
