#pragma once
// Sweep: one remote key and the values to try it at, parsed from --sweep KEY=V1,V2,... Each value
// becomes a variant of the report, its sessions run with that value on top of the remote
// configuration the command was given.
#include <optional>
#include <string>
#include <vector>

struct Sweep {
  std::string key;
  std::vector<std::string> values;

  // Nothing, with `error` saying what is wrong, when `text` is not KEY=V1,V2,...
  static std::optional<Sweep> Parse(const std::string& text, std::string& error);
};
