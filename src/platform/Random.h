#pragma once
// The one seedable random generator. Game code draws through Random::Range/Value, which use
// the current engine's generator, so a seeded run replays exactly.
#include <cstdint>
#include <random>

class Random {
public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int NextInt(int min, int maxExclusive);
  // Uniform float in [min, maxInclusive].
  float NextFloat(float min, float maxInclusive);
  // Uniform float in [0, 1].
  float NextValue() { return NextFloat(0.0f, 1.0f); }

  // The same draws on the current engine's generator.
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  static float Value();

private:
  std::mt19937_64 engine_;
};
