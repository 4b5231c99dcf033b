// JsonFile: whole-file read, then a parse that reports failure as a discarded value.
#include "platform/core/JsonFile.h"

#include <fstream>
#include <iterator>

namespace platform {

std::optional<nlohmann::json> JsonFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace platform
