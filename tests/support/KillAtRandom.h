// KillAtRandom: runs `work` in a forked child until it is killed with SIGKILL at a random point
// in the first `window` of its work, as a crash or a power loss would stop the game.
#pragma once

#include <chrono>
#include <functional>
#include <random>
#include <vector>

namespace stunt::test {

/// True when the child was killed; false when it stopped by itself or could not be started.
/// `work` must not return (the child exits with status 3 if it does).
bool KillAtRandom(const std::function<void()>& work, std::chrono::microseconds window,
                  std::mt19937& rng);
/// Runs each of `works` in its own child, all started together, and kills each at its own
/// random point in `window`: two copies of the game crashing on one data folder. True when
/// every child was killed.
bool KillTogetherAtRandom(const std::vector<std::function<void()>>& works,
                          std::chrono::microseconds window, std::mt19937& rng);
/// Runs `body` in a forked child and returns its exit status (a gtest body can end with
/// `_exit(HasFailure())`); -1 when it could not be run or did not exit normally.
int RunInChild(const std::function<void()>& body);

}  // namespace stunt::test
