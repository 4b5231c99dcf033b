// Services: one of each engine service, owned together, so the world (and a test) holds them
// in one place and a test set can swap the real clock and folder for fakes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/Clock.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Device.h"
#include "platform/services/FakeClock.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/Random.h"

namespace platform {

struct Services {
 private:
  // Declared first so it is destroyed last, after the store has closed its files.
  struct OwnedFolder {
    std::filesystem::path path;
    ~OwnedFolder();
  };
  OwnedFolder ownedFolder_;
  std::unique_ptr<Clock> ownedClock_;

 public:
  /// Builds every service on `dataDir` (created if missing) with `clock`.
  Services(const std::filesystem::path& dataDir, std::unique_ptr<Clock> clock, uint32_t seed,
           const std::filesystem::path& buildSettingsFile = BuildSettings::DefaultPath());
  /// Waits for the data folder's background writes, while the folder's lock is still held.
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  /// The desktop set: the system clock, a random seed, and `dataDir` (the --data-dir option)
  /// or the default per-user folder.
  static std::unique_ptr<Services> ForDesktop(
      const std::optional<std::filesystem::path>& dataDir = std::nullopt);
  /// A test set on a fresh temporary folder, deleted with the set, a fake clock (see
  /// FakeClock for its start) and a random source seeded with `seed`.
  static std::unique_ptr<Services> ForTests(uint32_t seed = 1);
  /// A test set on an existing folder that outlives it: a second set on the same folder is the
  /// next launch of the game.
  static std::unique_ptr<Services> ForTests(const std::filesystem::path& dataDir,
                                            uint32_t seed = 1);

  DataFolder dataFolder;
  /// Taken before anything opens a file in the folder; a second copy's folder stops writing.
  DataFolderLock folderLock;
  Clock& clock;
  /// The clock as a fake in a test set; null on the desktop.
  FakeClock* const fakeClock;
  PreferenceStore preferences;
  Random random;
  Device device;
  Analytics analytics;
  Application application;
  BuildSettings buildSettings;
};

}  // namespace platform
