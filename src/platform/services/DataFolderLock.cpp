// DataFolderLock: flock on a lock file that is never deleted (deleting it would let a third
// copy lock a new file while the first still holds the old one).
#include "platform/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace platform {

DataFolderLock::DataFolderLock(DataFolder& folder) {
  if (!folder.EnsureExists()) {
    folder.StopWriting("the data folder cannot be created or used");
    return;
  }
  folder.MakePrivate();
  const auto path = folder.PathOf(kFileName);
  const int fd = path ? ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600) : -1;
  if (fd < 0) {
    Log::Error("Data folder: cannot open the lock file in ", folder.Root().string(), ": ",
               std::generic_category().message(errno));
    folder.StopWriting("the data folder's lock file cannot be opened");
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      folder.StopWriting("another copy of the game is using this data folder");
    } else {
      // No locks on this file system: nothing to tell, so write as a single copy would.
      Log::Warning("Data folder: cannot lock ", folder.Root().string(), ": ",
                   std::generic_category().message(error));
    }
    return;
  }
  fd_ = fd;
  folder.RemoveLeftoverTemporaries();
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
