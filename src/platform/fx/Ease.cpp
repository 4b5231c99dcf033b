// Ease: the curves.
#include "platform/fx/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Turns a progress value into an eased one with closed-form curves and gives reflection the name
// and number of each curve. EaseValue clamps its input once and then picks a formula, sending the
// three bounce cases through one helper that is mirrored or halved as needed. The numbers in the
// name table must follow the order of the enumerators, since both describe the same values.
const EnumInfo& DescribeEnum(Ease*) {
  static const EnumInfo info{"Ease",
                             {{"Linear", 0},
                              {"InSine", 1},
                              {"OutSine", 2},
                              {"InOutSine", 3},
                              {"InQuad", 4},
                              {"OutQuad", 5},
                              {"InOutQuad", 6},
                              {"InCubic", 7},
                              {"OutCubic", 8},
                              {"InOutCubic", 9},
                              {"InBack", 10},
                              {"OutBack", 11},
                              {"InOutBack", 12},
                              {"InBounce", 13},
                              {"OutBounce", 14},
                              {"InOutBounce", 15}}};
  return info;
}

namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal curvature, each shifted and lifted so that neighbours meet at 1. Since n
// is d squared, the first ends at n * (1/d)² = 1 and the second begins at 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InBack:
      // Dips below zero before rising: t = 0.5 gives about -0.088, so callers must accept values
      // outside 0..1.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr float s = kBack * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 -
      // OutBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t;
}

}  // namespace platform
