// KillAtRandom: fork, a ready signal over a pipe, a busy wait to the kill point, SIGKILL.
#include "support/KillAtRandom.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stunt::test {

bool KillAtRandom(const std::function<void()>& work, std::chrono::microseconds window,
                  std::mt19937& rng) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(ready[0]);
    const char started = 1;
    if (write(ready[1], &started, 1) != 1) _exit(2);
    work();
    _exit(3);
  }
  close(ready[1]);
  char started = 0;
  const bool began = read(ready[0], &started, 1) == 1;
  close(ready[0]);
  // Busy-wait rather than sleep: the point is only where in the child's work the kill lands.
  const auto killAt = std::chrono::steady_clock::now() +
                      std::chrono::microseconds(rng() % static_cast<uint32_t>(window.count() + 1));
  while (began && std::chrono::steady_clock::now() < killAt) {
  }
  kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return began && WIFSIGNALED(status);
}

}  // namespace stunt::test
