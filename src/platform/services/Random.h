// Random: the game's one seedable source of random numbers.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

/// A Mersenne Twister, whose output sequence the C++ standard fixes, with our own mapping to
/// ranges (the standard distributions differ between libraries), so a seed replays the same
/// game everywhere.
class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

  void Seed(uint32_t seed) { engine_.seed(seed); }

  /// An integer in [a, b): `b` is never returned; `a` when b <= a. Unbiased.
  int Range(int a, int b);
  /// A float in [a, b], both ends included (and within [b, a] when b < a).
  float Range(float a, float b);
  /// A float in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
  float Value();

 private:
  std::mt19937 engine_;
};

}  // namespace platform
