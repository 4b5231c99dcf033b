// FileBytes: a whole file read into memory in one go, for the loaders that keep what they make
// of it (models, sound clips) and the content readers. Plain system calls: a stream's locale,
// buffer and seeks cost more than reading a small content file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

/// Reads all of `path` into `out` (a std::string or a vector of bytes); false when the file
/// cannot be opened or read, or is not a regular file.
template <class Bytes>
bool ReadFileBytes(const std::string& path, Bytes& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    auto* at = reinterpret_cast<char*>(out.data());
    std::size_t left = out.size();
    while (ok && left > 0) {
      const ssize_t n = ::read(fd, at, left);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;  // a file cut short while it is read is not read whole
      if (ok) {
        at += n;
        left -= static_cast<std::size_t>(n);
      }
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace platform
