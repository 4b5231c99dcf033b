// KillAtRandom: runs `work` in a forked child until it is killed with SIGKILL at a random point
// in the first `window` of its work, as a crash or a power loss would stop the game.
#pragma once

#include <chrono>
#include <functional>
#include <random>

namespace stunt::test {

/// True when the child was killed; false when it stopped by itself or could not be started.
/// `work` must not return (the child exits with status 3 if it does).
bool KillAtRandom(const std::function<void()>& work, std::chrono::microseconds window,
                  std::mt19937& rng);

}  // namespace stunt::test
