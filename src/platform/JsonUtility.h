#pragma once
// JsonUtility: the JSON serializer of plain records. Save data and content code call it to turn
// a record into one compact JSON object and back. A record lists its members once, in
// declaration order, in a static `Fields` tuple:
//
//   struct Progression_Save_Data {
//     int EnvironmentNumber = 0;
//     int Members = 0;
//     static constexpr auto Fields = std::make_tuple(
//         Field{"EnvironmentNumber", &Progression_Save_Data::EnvironmentNumber},
//         Field{"Members", &Progression_Save_Data::Members});
//   };
//
// Member types: int, float, double, bool, std::string.
//
// Writing gives the members in the order of `Fields`, with no white space.
// Reading starts from a value-initialised record and never throws:
// - a member missing from the text keeps its initial value; members the record does not know are
//   ignored (so records can gain and lose members between versions of the game);
// - a member of the wrong type, or a number that does not fit the member, reads as zero / empty;
// - text that is not JSON, or JSON that is not an object, reads as the initial record.
// The overload that returns bool reports whether the text was read cleanly, with the first
// problem described in `problem`, so that a caller can log it.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

template <class Record, class Member>
struct Field {
  const char* name;
  Member Record::*member;
};
template <class Record, class Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

template <class T>
concept JsonRecord = std::is_default_constructible_v<T> && requires { std::tuple_size<decltype(T::Fields)>::value; };

class JsonUtility {
public:
  template <JsonRecord T>
  static std::string ToJson(const T& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { (Put(object, field.name, record.*(field.member)), ...); }, T::Fields);
    return Dump(object);
  }

  template <JsonRecord T>
  static T FromJson(std::string_view text) {
    T record{};
    std::string ignored;
    FromJson(text, record, ignored);
    return record;
  }

  // Fills `record` (reset to its initial value first) from `text`. Returns false, with the first
  // problem in `problem`, when the text is not a JSON object or a member has the wrong type.
  template <JsonRecord T>
  static bool FromJson(std::string_view text, T& record, std::string& problem) {
    record = T{};
    problem.clear();
    std::optional<nlohmann::ordered_json> object = ParseObject(text, problem);
    if (!object) return false;
    std::apply(
        [&](const auto&... field) {
          (Get(*object, field.name, record.*(field.member), problem), ...);
        },
        T::Fields);
    return problem.empty();
  }

private:
  static std::string Dump(const nlohmann::ordered_json& object);
  // The parsed object, or nullopt with `problem` set when the text is not a JSON object.
  static std::optional<nlohmann::ordered_json> ParseObject(std::string_view text, std::string& problem);

  static void Put(nlohmann::ordered_json& object, const char* name, int value) { object[name] = value; }
  static void Put(nlohmann::ordered_json& object, const char* name, float value) { object[name] = value; }
  static void Put(nlohmann::ordered_json& object, const char* name, double value) { object[name] = value; }
  static void Put(nlohmann::ordered_json& object, const char* name, bool value) { object[name] = value; }
  static void Put(nlohmann::ordered_json& object, const char* name, const std::string& value) {
    object[name] = value;
  }

  template <class Member>
  static void Get(const nlohmann::ordered_json& object, const char* name, Member& out, std::string& problem) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (!Read(*it, out)) {
      out = Member{};
      if (problem.empty()) problem = std::string("member \"") + name + "\" has the wrong type or is out of range";
    }
  }

  static bool Read(const nlohmann::ordered_json& value, int& out) {
    if (value.is_number_unsigned()) {
      auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(v);
      return true;
    }
    if (value.is_number_integer()) {
      auto v = value.get<std::int64_t>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      out = static_cast<int>(v);
      return true;
    }
    return false;
  }
  static bool Read(const nlohmann::ordered_json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out);
  }
  static bool Read(const nlohmann::ordered_json& value, float& out) {
    double d = 0;
    if (!Read(value, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  static bool Read(const nlohmann::ordered_json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
  }
  static bool Read(const nlohmann::ordered_json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
  }
};
