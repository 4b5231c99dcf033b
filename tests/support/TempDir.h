// TempDir: a fresh folder under the system temp folder, removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace stunt::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  /// Writes `text` to path()/relative, creating folders on the way.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

/// The permission bits of `path` (0777 at most), or 01000 when it cannot be read.
unsigned FileModeOf(const std::filesystem::path& path);

}  // namespace stunt::test
