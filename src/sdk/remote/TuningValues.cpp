/*
 * Turns rows of the tuning table into a typed default, a registered value's text and a wording of
 * the accepted range.
 */
#include "sdk/remote/TuningValues.h"

#include <cassert>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

RemoteDefault TuningValues::Typed(const TuningValue& value) {
  switch (value.type) {
    case Type::Bool: return std::string_view(value.defaultValue) == "true";
    // The lookup goes by key, so the number comes from the table's own row even if `value` is an
    // altered copy.
    case Type::Int32: return std::int32_t{IntDefault(value.key)};
    case Type::Text: break;
  }
  return std::string(value.defaultValue);
}

std::string TuningValues::Text(const RemoteDefault& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::string>) return v;
        else return fmt::format("{}", v);
      },
      value);
}

std::string TuningValues::Range(const TuningValue& value) {
  switch (value.type) {
    case Type::Bool: return "true or false";
    case Type::Int32: return fmt::format("{} to {}", value.minimum, INT_MAX);
    case Type::Text: break;
  }
  return "any text";
}

// Of is constexpr and this is not, so a missing key in a constant expression stops the build; at
// run time a build without asserts gets the first row.
const TuningValue& TuningValues::Unknown(std::string_view key) {
  assert(false && "a remote key the tuning table does not hold");
  (void)key;
  return kAll.front();
}
