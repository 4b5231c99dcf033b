// CoinCount: how a panel shows coins arriving — one amount counted up on a label in equal
// steps, the coin sound on each step, and what does not divide added at the end.
#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"

class CoinCount {
 public:
  /// Counts `amount` in `steps` steps of `rate` seconds; `shown` follows the count and `show`
  /// puts it on the label. The sound stops at the end. Await it from the panel's own routine,
  /// which owns `shown`, `source` and `sound` for as long as it runs.
  static platform::Routine Up(int amount, int steps, float rate, int& shown,
                              const platform::Ref<platform::AudioSource>& source,
                              const platform::AudioClipRef& sound, std::function<void(int)> show);
};
