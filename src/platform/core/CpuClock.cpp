// CpuClock: the thread CPU clock of the system.
#include "platform/core/CpuClock.h"

#include <ctime>

namespace platform {

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace platform
