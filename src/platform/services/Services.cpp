// Services: the desktop and test sets.
#include "platform/services/Services.h"

#include <stdlib.h>

#include <random>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/SystemClock.h"

namespace platform {
namespace fs = std::filesystem;

// Assembles a set of engine services on one data folder, for the desktop or for tests, and takes
// it down in order. The factories choose a folder, a clock and a seed and pass them to the shared
// constructor. On destruction pending writes finish first, then the services go, and last a folder
// the set owns is deleted; an empty path means it owns none.
Services::OwnedFolder::~OwnedFolder() {
  if (path.empty()) return;
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Members initialise in declaration order, so the clock is already owned when `clock`, `fakeClock`
// and `analytics` are set from it.
Services::Services(const fs::path& dataDir, std::unique_ptr<Clock> clockToOwn, uint32_t seed,
                   const fs::path& buildSettingsFile)
    : ownedClock_(std::move(clockToOwn)),
      dataFolder(dataDir),
      folderLock(dataFolder),
      clock(*ownedClock_),
      fakeClock(dynamic_cast<FakeClock*>(ownedClock_.get())),
      preferences(dataFolder),
      random(seed),
      device(),
      analytics(dataFolder, *ownedClock_),
      application(),
      buildSettings(buildSettingsFile) {}

Services::~Services() {
  dataFolder.WaitForWrites();
}

std::unique_ptr<Services> Services::ForDesktop(const std::optional<fs::path>& dataDir) {
  std::random_device entropy;
  return std::make_unique<Services>(dataDir.value_or(DataFolder::DefaultRoot()),
                                    std::make_unique<SystemClock>(), entropy());
}

std::unique_ptr<Services> Services::ForTests(uint32_t seed) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "stuntdrive-test-XXXXXX").string();
  fs::path folder;
  // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer.
  if (mkdtemp(pattern.data()) != nullptr) {
    folder = pattern;
  } else {
    Log::Error("Services: cannot make a temporary folder in ", base.string());
    folder = base / "stuntdrive-test";
  }
  auto services = std::make_unique<Services>(folder, std::make_unique<FakeClock>(), seed);
  // Only this factory sets the path, so sets built on a caller's folder leave it in place.
  services->ownedFolder_.path = folder;
  return services;
}

std::unique_ptr<Services> Services::ForTests(const fs::path& dataDir, uint32_t seed) {
  return std::make_unique<Services>(dataDir, std::make_unique<FakeClock>(), seed);
}

}  // namespace platform
