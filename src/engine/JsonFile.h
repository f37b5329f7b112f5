#pragma once
// JsonFile: reading a JSON file that comes from outside (content files, the services scenario,
// the remote values) within stated bounds. Only a regular file is read, never more than its
// caller's size cap; a value nested deeper than MaxDepth is refused before it is parsed, so no
// later walk over it (printing, copying, freeing) can run out of stack. Every refusal is one
// short sentence the caller puts after the file's name. Nothing here throws.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class JsonFile {
public:
  static constexpr int MaxDepth = 64;

  // The bytes of `path`, or nullopt with `problem` set ("is not a regular file", "is larger
  // than ..."). Opening never blocks (a FIFO is refused, not waited on).
  static std::optional<std::string> ReadText(const std::string& path, std::size_t maxBytes, std::string& problem);
  // `text` parsed, or nullopt with `problem` set ("is not valid JSON", "nests deeper than ...").
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem);
  // ReadText then Parse.
  static std::optional<nlohmann::json> Read(const std::string& path, std::size_t maxBytes, std::string& problem);

  // `value` as a message shows it: compact JSON, cut by Log::Shorten;
  // an array or object is named by its size instead.
  static std::string Shown(const nlohmann::json& value);
  // "1 MiB", "256 KiB": a size cap as messages name it.
  static std::string SizeText(std::size_t bytes);
};
