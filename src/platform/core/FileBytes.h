// FileBytes: a whole file read into memory in one go, for the loaders that keep what they make
// of it (models, sound clips).
#pragma once

#include <fstream>
#include <string>

namespace platform {

/// Reads all of `path` into `out` (a std::string or a vector of bytes); false when the file
/// cannot be opened or read.
template <class Bytes>
bool ReadFileBytes(const std::string& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  out.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(in);
}

}  // namespace platform
