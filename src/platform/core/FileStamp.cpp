// FileStamp: size and time from the file system.
#include "platform/core/FileStamp.h"

namespace platform {

std::optional<FileStamp> FileStamp::Of(const std::string& path) {
  std::error_code sizeError, timeError;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(path, sizeError);
  stamp.written = std::filesystem::last_write_time(path, timeError);
  if (sizeError || timeError) return std::nullopt;
  return stamp;
}

}  // namespace platform
