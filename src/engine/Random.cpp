#include "platform/Random.h"

#include "engine/Engine.h"

// Draws are built from the raw 64-bit stream rather than the standard distributions, whose
// output differs between standard libraries; a seed replays the same game everywhere.
int Random::NextInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % range));
}

float Random::NextFloat(float min, float maxInclusive) {
  constexpr std::uint64_t kSteps = (1ULL << 24) - 1;
  float unit = static_cast<float>(engine_() >> 40) / static_cast<float>(kSteps);
  return min + (maxInclusive - min) * unit;
}

int Random::Range(int min, int maxExclusive) { return Engine::Current().Rng().NextInt(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) {
  return Engine::Current().Rng().NextFloat(min, maxInclusive);
}
float Random::Value() { return Engine::Current().Rng().NextValue(); }
