// FuzzSetup: what every fuzz target needs once per process: a quiet log, engine services on a
// scratch data folder, and a world over a content folder. Each input then runs the real load
// path; a broken invariant aborts, which libFuzzer reports as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace stunt::fuzz {

/// Made once with `new` and never destroyed: the engine's own statics may be gone by the time
/// an exit handler would destroy it.
struct FuzzSetup {
  explicit FuzzSetup(const std::string& content = STUNT_CONTENT_DIR) {
    platform::Log::SetConsole(false);
    // Every load syncs what it writes; in memory a sync costs nothing, so inputs run fast.
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
    services = platform::Services::ForTests();
    world = std::make_unique<platform::World>(content);
    world->SetWaitForBackgroundLoads(true);
    world->SetServices(services.get());
  }

  std::unique_ptr<platform::Services> services;
  std::unique_ptr<platform::World> world;
};

/// Stops the run with `what` when `ok` is false: a finding, like a crash.
inline void Require(bool ok, std::string_view what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace stunt::fuzz
