// CpuClock: the calling thread's CPU time, for benchmarks and diagnostics (a shared machine's
// other load does not count in it).
#pragma once

namespace platform {

/// CPU time of the calling thread, in seconds.
double ThreadCpuSeconds();

}  // namespace platform
