// FileStamp: a file's size and modification time, which tell a kept copy of the file's
// content (parsed, decoded or built from it) that the file changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileStamp {
  std::uintmax_t size = 0;
  /// The modification time in nanoseconds since the epoch.
  std::int64_t written = 0;

  /// No value when the file does not exist, is not a regular file or cannot be examined.
  static std::optional<FileStamp> Of(const std::string& path);

  bool operator==(const FileStamp&) const = default;
};

}  // namespace platform
