// CoinCount: the stepped count.
#include "rewards/CoinCount.h"

// Counts an amount up in equal whole steps and adds the remainder at the end: 100 in 30 steps
// shows 3, 6 and so on to 90, then 100; `steps` must not be zero, since it divides.
platform::Routine CoinCount::Up(int amount, int steps, float rate, int& shown,
                                const platform::Ref<platform::AudioSource>& source,
                                const platform::AudioClipRef& sound,
                                std::function<void(int)> show) {
  shown = 0;
  const int step = amount / steps;
  const int rest = amount % steps;
  for (int n = 0; n < steps; ++n) {
    if (platform::AudioSource* s = source.Get()) s->PlayOneShot(sound.Get());
    shown += step;
    show(shown);
    co_await platform::Seconds(rate);
  }
  shown += rest;
  show(shown);
  if (platform::AudioSource* s = source.Get()) s->Stop();
}
