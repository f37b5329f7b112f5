/*
 * Answers integer tuning keys from the texts the config holds. The run context points at the
 * current config, set on waking and cleared on destruction, and static reads go through that
 * pointer or fall back to the key's default. A read looks up the key's row, picks the matching
 * field and parses it, with the row's minimum deciding whether negatives are allowed. No result is
 * cached, so a changed text counts from the next call.
 */
#include "sdk/remote/ByteBrewRemoteConfig.h"

#include <cassert>
#include <charconv>
#include <climits>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/RunContext.h"

ByteBrewRemoteConfig* ByteBrewRemoteConfig::instance() { return RunContext::Current().remoteConfig; }

void ByteBrewRemoteConfig::Awake() { Context().remoteConfig = this; }

void ByteBrewRemoteConfig::OnDestroy() {
  RunContext& run = Context();
  // Only the registered config clears the pointer: if a second one has woken since, destroying the
  // first leaves the second in place.
  if (run.remoteConfig == this) run.remoteConfig = nullptr;
}

int ByteBrewRemoteConfig::Value(std::string_view key) {
  const ByteBrewRemoteConfig* config = instance();
  return config ? config->Get(key) : TuningValues::IntDefault(key);
}

int ByteBrewRemoteConfig::GetMode() const { return Get("Mode"); }
int ByteBrewRemoteConfig::GetTutorial() const { return Get("Tutorial"); }
int ByteBrewRemoteConfig::GetHintDefaultCount() const { return Get("HintDefault"); }
int ByteBrewRemoteConfig::GetHintRewardedCount() const { return Get("HintRewardedCount"); }
int ByteBrewRemoteConfig::GetAdDelay() const { return Get("AdDelayInterstitial"); }

int ByteBrewRemoteConfig::Get(std::string_view key) const {
  const TuningValue& value = TuningValues::Of(key);
  assert(value.service == TuningService::ByteBrew && value.type == TuningType::Int32 &&
         "Get reads ByteBrew's integer keys");
  assert((value.minimum == INT_MIN || value.minimum == 0) && "ByteBrew's integer keys are counts or unbounded");
  const int fallback = TuningValues::IntDefault(key);
  // A row minimum of 0 marks a count, so a text of "-3" reads as 0 there but as -3 for an
  // unbounded key.
  return value.minimum == 0 ? ParseCount(value.key, Text(key), fallback) : Parse(value.key, Text(key), fallback);
}

std::optional<std::string>& ByteBrewRemoteConfig::Text(std::string_view key) {
  // std::as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is sound because this object is not const here.
  return const_cast<std::optional<std::string>&>(std::as_const(*this).Text(key));
}

const std::optional<std::string>& ByteBrewRemoteConfig::Text(std::string_view key) const {
  if (key == "Mode") return Mode;
  if (key == "Tutorial") return Tutorial;
  if (key == "HintDefault") return HintDefaultCount;
  if (key == "HintRewardedCount") return HintRewardedCount;
  // The last key has no test of its own outside the assert, so a new integer key needs its branch
  // above.
  assert(key == "AdDelayInterstitial" && "Text holds ByteBrew's integer keys");
  return AdDelay;
}

int ByteBrewRemoteConfig::Parse(const char* key, const std::optional<std::string>& text, int fallback) {
  // The lines are put together only when one is said: a readable value, asked each turn, costs
  // no allocation.
  const auto line = [&](std::string_view what) {
    const std::string quoted = text ? "value \"" + Log::Shorten(*text) + "\" " : std::string();
    return std::string("ByteBrewRemoteConfig: \"") + key + "\" " + quoted + std::string(what) + "; using " +
           std::to_string(fallback);
  };
  if (!text) {
    // Not a fault: every launch asks before ByteBrew's first report.
    Log::Debug(line("has no remote value yet"));
    return fallback;
  }

  constexpr std::string_view kSpace = " \t\n\r\f\v";
  std::string_view digits = *text;
  auto first = digits.find_first_not_of(kSpace);
  if (first == std::string_view::npos) {
    Log::Error(line("is empty"));
    return fallback;
  }
  // Trims both ends: " +12 " becomes "+12", and the next step leaves "12".
  digits = digits.substr(first, digits.find_last_not_of(kSpace) - first + 1);

  // from_chars takes a minus sign but no plus sign.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // An overflowing number still consumes all its digits, so "99999999999" passes on to the range
  // check, while "12a" and "1.5" stop early and are refused here.
  if (end != digits.data() + digits.size() || error == std::errc::invalid_argument) {
    Log::Error(line("is not a number"));
    return fallback;
  }
  if (error == std::errc::result_out_of_range) {
    Log::Error(line("is outside the 32-bit integer range"));
    return fallback;
  }
  return value;
}

int ByteBrewRemoteConfig::ParseCount(const char* key, const std::optional<std::string>& text, int fallback) {
  const int value = Parse(key, text, fallback);
  if (value >= 0) return value;
  Log::Error(std::string("ByteBrewRemoteConfig: \"") + key + "\" value " + std::to_string(value) +
             " is below 0, which no count can be; using 0");
  // A negative count becomes 0, not the fallback.
  return 0;
}
