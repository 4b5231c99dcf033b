// TempDir: mkdtemp and a recursive remove.
#include "support/TempDir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace stunt::test {

// Creates a uniquely named folder on construction, fills it through Write, and deletes it with its
// contents on destruction.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stunt-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) std::abort();
  path_ = buffer.data();
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

unsigned FileModeOf(const std::filesystem::path& path) {
  struct stat info {};
  // 01000 lies outside the 0777 mask, so a failure cannot equal a real mode.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

}  // namespace stunt::test
