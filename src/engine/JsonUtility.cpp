#include "platform/JsonUtility.h"

std::string JsonUtility::Dump(const nlohmann::ordered_json& object) {
  // Replacing invalid UTF-8 instead of throwing keeps a record with a damaged string writable.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> JsonUtility::ParseObject(std::string_view text, std::string& problem) {
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::exception& e) {
    problem = std::string("the text is not JSON (") + e.what() + ")";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    problem = std::string("the text is JSON of type ") + parsed.type_name() + ", not an object";
    return std::nullopt;
  }
  return parsed;
}
