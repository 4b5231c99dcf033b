// KillAtRandom: forks, a ready signal over a pipe, a busy wait to each kill point, SIGKILL.
#include "support/KillAtRandom.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace stunt::test {

// Forks a child per work function, waits for their ready bytes on a shared pipe, then sends each
// SIGKILL at its own random time and reaps it. The single-work form takes the same path with a
// list of one. RunInChild forks and waits too, but for a body that should finish by itself.
bool KillAtRandom(const std::function<void()>& work, std::chrono::microseconds window,
                  std::mt19937& rng) {
  return KillTogetherAtRandom({work}, window, rng);
}

bool KillTogetherAtRandom(const std::vector<std::function<void()>>& works,
                          std::chrono::microseconds window, std::mt19937& rng) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  std::vector<pid_t> children;
  for (const auto& work : works) {
    const pid_t child = fork();
    if (child < 0) break;
    if (child == 0) {
      close(ready[0]);
      const char started = 1;
      if (write(ready[1], &started, 1) != 1) _exit(2);
      work();
      _exit(3);
    }
    children.push_back(child);
  }
  // End of file on the pipe needs all write ends closed, the parent's own included.
  close(ready[1]);
  size_t began = 0;
  char started = 0;
  while (began < children.size() && read(ready[0], &started, 1) == 1) ++began;
  close(ready[0]);
  const auto now = std::chrono::steady_clock::now();
  std::vector<std::pair<std::chrono::steady_clock::time_point, pid_t>> kills;
  for (pid_t child : children) {
    // The modulus is the window plus one, so a window of 500 gives delays of 0 to 500
    // microseconds.
    kills.emplace_back(
        now + std::chrono::microseconds(rng() % static_cast<uint32_t>(window.count() + 1)), child);
  }
  std::sort(kills.begin(), kills.end());
  for (const auto& [at, child] : kills) {
    // Spins, since a sleep could overshoot by more than the window; skipped if a child never
    // reported.
    while (began == children.size() && std::chrono::steady_clock::now() < at) {
    }
    kill(child, SIGKILL);
  }
  bool allKilled = began == works.size() && children.size() == works.size();
  for (pid_t child : children) {
    int status = 0;
    // waitpid stands first in the chain so that children are still reaped once allKilled is false.
    allKilled = waitpid(child, &status, 0) == child && WIFSIGNALED(status) && allKilled;
  }
  return allKilled;
}

int RunInChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace stunt::test
