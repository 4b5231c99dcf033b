// Ease: the easing curves of tweens, each mapping progress 0..1 to an eased 0..1 (OutBack
// overshoots on the way).
#pragma once

#include "platform/core/Reflection.h"

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce
};
const EnumInfo& DescribeEnum(Ease*);

/// The eased value of progress `t` (clamped to 0..1).
float EaseValue(Ease ease, float t);

}  // namespace platform
