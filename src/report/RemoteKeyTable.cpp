#include "report/RemoteKeyTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include <fmt/format.h>

#include "content/SplashScene.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/analytics/FirebaseManager.h"
#include "sdk/remote/SetFirebaseDefaults.h"
#include "sdk/remote/TuningValues.h"

namespace {
using Type = RemoteKeyTable::Type;

Type TypeOf(const RemoteDefault& value) {
  switch (value.index()) {
    case 0: return Type::Bool;
    case 1: return Type::Int32;
    case 2: return Type::Int64;
    case 3: return Type::Number;
    default: return Type::Text;
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The text a remote-values file hands the services for `value`, as their stand-ins read it.
std::optional<std::string> RemoteText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean() || value.is_number()) return value.dump();
  return std::nullopt;
}

// A switch's text as the services read it.
std::optional<bool> AsBool(const std::string& text) {
  const std::string t = Lower(text);
  for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
    if (t == yes) return true;
  for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
    if (t == no) return false;
  return std::nullopt;
}

std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::string_view digits = text;
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<double> AsNumber(const std::string& text) {
  if (text.empty()) return 0.0;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> Problem(Type type, const std::string& text) {
  switch (type) {
    case Type::Bool:
      if (!AsBool(text)) return "is not true or false";
      break;
    case Type::Int32: {
      const auto value = WholeNumber(text);
      if (!value) return "is not a whole number";
      if (*value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
        return "is outside the 32-bit integer range";
      break;
    }
    case Type::Int64:
      if (!WholeNumber(text)) return "is not a whole number from -9223372036854775808 to 9223372036854775807";
      break;
    case Type::Number:
      if (!AsNumber(text)) return "is not a number";
      break;
    case Type::Text: break;
  }
  return std::nullopt;
}

// Whether `a` and `b` read as one value of `type`.
bool SameOfType(Type type, const std::string& a, const std::string& b) {
  switch (type) {
    case Type::Bool: return AsBool(a) == AsBool(b);
    case Type::Int32:
    case Type::Int64: return WholeNumber(a) == WholeNumber(b);
    case Type::Number: return AsNumber(a) == AsNumber(b);
    case Type::Text: break;
  }
  return a == b;
}
}  // namespace

RemoteKeyTable::RemoteKeyTable() {
  RemoteDefaults firebase = FirebaseManager::SdkDefaults(nullptr, SplashScene::kInAppReview);
  SetFirebaseDefaults::AddGameDefaults(firebase);
  for (const auto& [key, value] : firebase.Entries()) readers_[key].push_back({TypeOf(value), TuningValues::Text(value)});
  for (const TuningValue& entry : ByteBrewRemoteConfig::RemoteKeys)
    readers_[entry.key].push_back({entry.type == TuningType::Int32 ? Type::Int32 : Type::Text, entry.defaultValue});
}

std::optional<std::string> RemoteKeyTable::CheckValue(const std::string& key, const nlohmann::json& value) const {
  auto it = readers_.find(key);
  if (it == readers_.end()) return Unknown(key);
  const std::optional<std::string> text = RemoteText(value);
  if (!text) return fmt::format("holds a JSON {}, not a bool, number or text", value.type_name());
  for (const Reader& reader : it->second)
    if (auto problem = Problem(reader.type, *text)) return *problem;
  return std::nullopt;
}

std::string RemoteKeyTable::Unknown(const std::string& key) const {
  for (const auto& [known, readers] : readers_)
    if (Lower(known) == Lower(key)) return fmt::format("is no remote key the SDK or the game reads (did you mean {}?)", known);
  std::string all;
  for (const auto& [known, readers] : readers_) all += (all.empty() ? "" : ", ") + known;
  return "is no remote key the SDK or the game reads (they read: " + all + ")";
}

std::optional<std::string> RemoteKeyTable::Default(const std::string& key) const {
  const std::vector<Reader>& readers = readers_.at(key);
  for (const Reader& reader : readers)
    if (!Same(key, reader.fallback, readers.front().fallback)) return std::nullopt;
  return readers.front().fallback;
}

bool RemoteKeyTable::Same(const std::string& key, const std::string& a, const std::string& b) const {
  const std::vector<Reader>& readers = readers_.at(key);
  return std::all_of(readers.begin(), readers.end(),
                     [&](const Reader& reader) { return SameOfType(reader.type, a, b); });
}
