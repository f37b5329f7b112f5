#include "report/Sweep.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

std::optional<Sweep> Sweep::Parse(const std::string& text, std::string& error) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    error = fmt::format("--sweep '{}' is not KEY=V1,V2,...: name a remote key, '=' and its values", text);
    return std::nullopt;
  }
  Sweep sweep;
  sweep.key = text.substr(0, equals);
  std::stringstream values(text.substr(equals + 1));
  std::string value;
  while (std::getline(values, value, ',')) {
    if (value.empty()) {
      error = fmt::format("--sweep '{}' has an empty value: separate the values with single commas", text);
      return std::nullopt;
    }
    if (std::find(sweep.values.begin(), sweep.values.end(), value) != sweep.values.end()) {
      error = fmt::format("--sweep '{}' names the value '{}' twice", text, value);
      return std::nullopt;
    }
    sweep.values.push_back(value);
  }
  if (text.back() == ',') {
    error = fmt::format("--sweep '{}' has an empty value: separate the values with single commas", text);
    return std::nullopt;
  }
  if (sweep.values.empty()) {
    error = fmt::format("--sweep '{}' has no values: give at least one after '='", text);
    return std::nullopt;
  }
  return sweep;
}
