// DataFolderLock: one copy of the game writes to a data folder at a time.
#pragma once

namespace platform {

class DataFolder;

/// Holds an advisory lock (flock) on ".lock" in the folder for as long as it lives. A second
/// copy of the game on the same folder finds the lock held and tells its folder to stop
/// writing: it plays on without storing progress, and the first copy's saves stay whole. The
/// holder removes the temporaries that writes cut short by a kill left behind. A folder that
/// cannot be created or opened stops writing too, so nothing claims to have been stored.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  explicit DataFolderLock(DataFolder& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// This copy holds the lock (false also where the file system has no locks).
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
