#include "platform/Clock.h"

#include <ctime>

#include "engine/Engine.h"

std::string DateTime::ToIso(bool utc) const {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%dT%H:%M:%S", &parts);
  return buffer;
}

Clock::Clock(DateTime startUtc, int localOffsetMinutes)
    : start_(startUtc), localOffsetMinutes_(localOffsetMinutes) {}

DateTime Clock::UtcNow() const { return start_.AddSeconds(elapsed_); }

DateTime Clock::LocalNow() const { return UtcNow().AddSeconds(localOffsetMinutes_ * 60.0); }

DateTime Clock::Utc() { return Engine::Current().Clocks().UtcNow(); }
DateTime Clock::Local() { return Engine::Current().Clocks().LocalNow(); }
