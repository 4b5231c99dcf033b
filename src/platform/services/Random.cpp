// Random: range mapping over the engine's 32-bit output.
#include "platform/services/Random.h"

namespace platform {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);  // 1 .. 2^32 - 1
  // Lemire's multiply-and-reject: a 32-bit draw times the span, keeping the high word, with
  // the few low words that would favour some results redrawn.
  uint64_t product = static_cast<uint64_t>(engine_()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % span);
    while (low < threshold) {
      product = static_cast<uint64_t>(engine_()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(product >> 32));
}

float Random::Range(float a, float b) {
  const float t = Value();
  // Exact ends: a + (b - a) * 1 need not round to b, and rounding must never step outside.
  if (t >= 1.0f) return b;
  const float value = a + (b - a) * t;
  const float low = a < b ? a : b;
  const float high = a < b ? b : a;
  return value < low ? low : (value > high ? high : value);
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
  constexpr float kScale = 1.0f / 16777215.0f;
  const float value = static_cast<float>(engine_() >> 8) * kScale;
  return value > 1.0f ? 1.0f : value;
}

}  // namespace platform
